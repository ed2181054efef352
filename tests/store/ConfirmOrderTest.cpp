/*
 * Tests the order confirmation screen built by ConfirmOrderFixture. Each opening type reaches the
 * server its own way: buy-now creates the order through /orders.json, cart checkout through
 * /cart/submit.json, and an unpaid order reads its checkout path. The tests check how the detail
 * fills the rows, footer and pay bar, and how a coupon code is bound to and removed from line
 * items of order 7. Malformed replies of several shapes must end in the one data-error HUD text
 * with the screen left unfilled. Expected HUD lists come from hudSinceOpen, which also moves the
 * clock so later taps land.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/LocalStoreKeys.h"
#include "store/ConfirmBottomView.h"
#include "store/ConfirmOrderBottomView.h"
#include "store/ConfirmOrderCell.h"
#include "store/MyCouponViewController.h"
#include "tests/store/ConfirmOrderFixture.h"
#include "tests/support/ReceivedForm.h"

namespace shop::testing {
namespace {

// The HUD text these tests expect whenever a reply's data has the wrong shape.
constexpr char kBadReply[] = "网络通信错误，数据异常";

using server::NameValues;

class ConfirmOrder : public ConfirmOrderFixture {
 protected:
  // Flattens each row to name, price and a " ___" marker while its separator shows; the last row
  // shows none.
  std::vector<std::string> rowTexts(const ConfirmOrderViewController& screen) const {
    std::vector<std::string> texts;
    for (const auto& cell : screen.tableMain()->visibleCells()) {
      const auto row = std::dynamic_pointer_cast<ConfirmOrderCell>(cell);
      texts.push_back(row->labelName()->text() + " " + row->labelPrice()->text() +
                      (row->viewLine()->isHidden() ? "" : " ___"));
    }
    return texts;
  }

  // Typing fails on a field that won't take input, which is why the locked-field test sets the
  // text directly.
  void typeCode(const ConfirmOrderViewController& screen, const std::string& code) {
    ASSERT_TRUE(driver().type(screen.footerView()->fieldCoupon(), code));
  }

  static kit::Json detailWithCouponLine() {
    auto detail = orderDetail();
    // A bound coupon line with id 3 and amount 10; unbinding is expected to post to /line_items/3.
    detail["order_line_items"] = {{{"id", 3}, {"type_value", "SAVE10"}, {"amount", "10"}}};
    return detail;
  }

  // The default binding reply: a coupon of 5 on line item 11 with subtotal 85; 11 is the id that
  // unbinding later posts to.
  void replyBinding(const kit::Json& data = {
                        {"amount", "5"}, {"code", "SAVE5"}, {"id", 4}, {"line_item_id", 11}, {"subtotal", "85"}}) {
    server.on("POST", "/orders/7/line_items.json").reply(successReply(data));
  }
};

TEST_F(ConfirmOrder, BuyNowCreatesTheOrderThenShowsItsGamesAndAmounts) {
  replyCreation();
  replyOrderDetail();
  auto screen = open(ConfirmOrderViewController::kBuyNow, {"12"});

  const auto creation = server.requestsTo("/orders.json");
  ASSERT_EQ(creation.size(), 1u);
  // The creation form carries the session token and the single game id.
  EXPECT_THAT(creation[0], ReceivedForm(NameValues{{"authenticity_token", "secret-token-1"}, {"game_id", "12"}}));
  const auto detail = server.requestsTo("/orders/7.json");
  ASSERT_EQ(detail.size(), 1u);
  // The detail is fetched with from=ios as its only query item.
  EXPECT_EQ(detail[0].queryItems(), (NameValues{{"from", "ios"}}));
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"生成订单...", "获取订单...", "订单获取成功"}));

  EXPECT_EQ(screen->title(), "确认订单");
  EXPECT_EQ(screen->navigationItem().rightItem(), nullptr);
  EXPECT_FALSE(screen->navigationController()->navigationBar().isTranslucent());
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(rowTexts(*screen), (std::vector<std::string>{"星海远征 ¥50 ___", "古城谜案 ¥40"}));
  EXPECT_EQ(screen->tableMain()->rectForRowAtIndexPath({0, 1}).height(), 44);
  EXPECT_EQ(screen->tableMain()->tableFooterView(), screen->footerView());
  // With no coupon line, goods equals the subtotal 90, the coupon shows -¥0 and the code field
  // stays editable.
  EXPECT_EQ(amounts(*screen), (Amounts{"¥90", "-¥0", "¥90", "", true}));
  EXPECT_EQ(screen->footerView()->labelCouponNum()->text(), "优惠券:可用优惠券(0)");
  // The pay bar takes the bottom 44 of 504 points, since the tab bar is hidden.
  EXPECT_EQ(screen->viewPay()->frame(), kit::Rect(0, 460, 320, 44));
}

// Each marked id goes out as a repeated game_ids[] field, and the cart_num cookie in the reply
// replaces the stored count 2 with 0.
TEST_F(ConfirmOrder, CheckoutSubmitsEveryMarkedLineAndTakesTheCartCount) {
  server.on("POST", "/cart/submit.json")
      .reply(successReply(kit::Json{{"url", kOrderPath}}).withCookie("cart_num=0; Path=/"));
  replyOrderDetail();
  defaults().setString(local_store::kCartNum, "2");
  open(ConfirmOrderViewController::kFromCart, {"7", "9"});

  const auto submit = server.requestsTo("/cart/submit.json");
  ASSERT_EQ(submit.size(), 1u);
  EXPECT_THAT(submit[0], ReceivedForm(NameValues{
                             {"authenticity_token", "secret-token-1"}, {"game_ids[]", "7"}, {"game_ids[]", "9"}}));
  EXPECT_EQ(defaults().string(local_store::kCartNum), "0");
  EXPECT_EQ(server.requestsTo("/orders/7.json").size(), 1u);
}

// Only the checkout GET is made, so there is no creation HUD.
TEST_F(ConfirmOrder, UnpaidOrderIsFetchedByItsCheckoutPathWithoutCreatingOne) {
  replyOrderDetail(orderDetail(), "/orders/42/checkout.json");
  auto screen = open(ConfirmOrderViewController::kUnpaidOrder, {"42"});

  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/orders/42/checkout.json?from=ios");
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"获取订单...", "订单获取成功"}));
  EXPECT_EQ(screen->tableMain()->numberOfRowsInSection(0), 2);
}

// Type 5 is none of the opening types, so nothing is requested and no footer is set.
TEST_F(ConfirmOrder, UnknownTypeSendsNothingAndStaysEmpty) {
  auto screen = open(5);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(hudTexts().empty());
  EXPECT_EQ(screen->tableMain()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(screen->tableMain()->tableFooterView(), nullptr);
}

TEST_F(ConfirmOrder, CouponLineOfTheDetailIsShownAndLocksTheField) {
  replyCreation();
  replyOrderDetail(detailWithCouponLine());
  auto screen = open(ConfirmOrderViewController::kBuyNow);
  // A coupon line of 10 shows goods as 90+10 = 100.0 with a decimal, the coupon as -¥10 and pay as
  // the subtotal 90; the field holds the bound code and is locked.
  EXPECT_EQ(amounts(*screen), (Amounts{"¥100.0", "-¥10", "¥90", "SAVE10", false}));
}

TEST_F(ConfirmOrder, BindingACodeShowsTheReducedAmountsAndLocksTheField) {
  auto screen = openOrder();
  replyBinding();
  typeCode(*screen, "SAVE5");
  tap(screen->footerView()->buttonSure());

  const auto binding = server.requestsTo("/orders/7/line_items.json");
  ASSERT_EQ(binding.size(), 1u);
  EXPECT_THAT(binding[0], ReceivedForm(NameValues{
                              {"authenticity_token", "secret-token-1"}, {"code", "SAVE5"}, {"item_type", "coupon"}}));
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"使用优惠码...", "使用成功"}));
  // Binding shows goods as subtotal 85 plus amount 5, written 90.0, and the pay bar shows the
  // reply's subtotal 85.
  EXPECT_EQ(amounts(*screen), (Amounts{"¥90.0", "-¥5", "¥85", "SAVE5", false}));
  EXPECT_EQ(screen->footerView()->labelCouponNum()->text(), "优惠券:可用优惠券(0)");
}

TEST_F(ConfirmOrder, UnbindingRestoresTheAmountsAndFreesTheField) {
  auto screen = openOrder();
  replyBinding();
  typeCode(*screen, "SAVE5");
  tap(screen->footerView()->buttonSure());
  // Unbinding posts to the bound line item 11 with _method=delete.
  server.on("POST", "/orders/7/line_items/11.json").reply(successReply(kit::Json{{"subtotal", "90"}}));
  advance(5);
  kit::ProgressHud::shared().reset();

  tap(screen->footerView()->buttonCancel());
  const auto unbinding = server.requestsTo("/orders/7/line_items/11.json");
  ASSERT_EQ(unbinding.size(), 1u);
  EXPECT_THAT(unbinding[0], ReceivedForm(NameValues{{"_method", "delete"}, {"authenticity_token", "secret-token-1"}}));
  EXPECT_EQ(amounts(*screen), (Amounts{"¥90", "-¥0", "¥90", "", true}));
  EXPECT_FALSE(screen->modelCoupon());

  // A second cancel with nothing bound is refused on the device: it adds its own HUD text and
  // sends no second request.
  advance(5);
  tap(screen->footerView()->buttonCancel());
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"正在取消...", "取消成功", "没有绑定的优惠码"}));
  EXPECT_EQ(server.requestsTo("/orders/7/line_items/11.json").size(), 1u);
}

TEST_F(ConfirmOrder, UnbindingPrefersTheDetailsCouponLineOverOneBoundHere) {
  replyCreation();
  replyOrderDetail(detailWithCouponLine());
  auto screen = open(ConfirmOrderViewController::kBuyNow);
  advance(5);
  replyBinding();
  // The field is locked for a person; the code is put in as a bound one would be.
  screen->footerView()->fieldCoupon()->setText("SAVE5");
  screen->clickButtonSureCoupon();
  settle();
  ASSERT_TRUE(screen->modelCoupon());
  server.on("POST", "/orders/7/line_items/3.json").reply(successReply(kit::Json{{"subtotal", "90"}}));
  advance(5);

  tap(screen->footerView()->buttonCancel());
  EXPECT_EQ(server.requestsTo("/orders/7/line_items/3.json").size(), 1u);
  EXPECT_TRUE(server.requestsTo("/orders/7/line_items/11.json").empty());
}

// With an empty field, the sure button only shows the prompt HUD.
TEST_F(ConfirmOrder, EmptyCodeIsRefusedWithoutARequest) {
  auto screen = openOrder();
  tap(screen->footerView()->buttonSure());
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"请输入优惠码"}));
  EXPECT_TRUE(server.requests().empty());
}

// An array, a string, an empty object and a null order_games each count as no order: sourceModel
// stays empty, nothing is filled and the pay bar gets no action.
TEST_F(ConfirmOrder, DetailThatIsNoOrderShowsTheDataErrorAndFillsNothing) {
  for (const auto& data : {kit::Json::array({1, 2}), kit::Json("order"), kit::Json::object(),
                           kit::Json{{"order_games", nullptr}, {"order_subtotal", "90"}}}) {
    SCOPED_TRACE(data.dump());
    replyCreation();
    replyOrderDetail(data);
    auto screen = open(ConfirmOrderViewController::kBuyNow);
    EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"生成订单...", "获取订单...", kBadReply}));
    EXPECT_FALSE(screen->sourceModel());
    EXPECT_EQ(screen->tableMain()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->tableMain()->tableFooterView(), nullptr);
    EXPECT_FALSE(screen->viewPay()->myBlock());
  }
}

// Replies with a missing, relative, numeric or empty path, or an array, all fail; only the
// creation request is sent.
TEST_F(ConfirmOrder, CreationWithoutAnOrderPathShowsTheDataErrorAndAsksForNoDetail) {
  for (const auto& data : {kit::Json::object(), kit::Json{{"url", "orders/7"}}, kit::Json{{"url", 7}},
                           kit::Json{{"url", ""}}, kit::Json::array()}) {
    SCOPED_TRACE(data.dump());
    server.on("POST", "/orders.json").reply(successReply(data));
    open(ConfirmOrderViewController::kBuyNow);
    EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"生成订单...", kBadReply}));
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

// A non-object bind reply keeps the amounts and the typed code, which stays editable; a non-object
// unbind reply keeps the bound coupon and the locked field.
TEST_F(ConfirmOrder, CouponReplyThatIsNoDictionaryChangesNothing) {
  auto screen = openOrder();
  server.on("POST", "/orders/7/line_items.json").reply(successReply(kit::Json::array()));
  typeCode(*screen, "SAVE5");
  tap(screen->footerView()->buttonSure());
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"使用优惠码...", kBadReply}));
  EXPECT_EQ(amounts(*screen), (Amounts{"¥90", "-¥0", "¥90", "SAVE5", true}));
  EXPECT_FALSE(screen->modelCoupon());

  // The code is still in the field, so this second binding succeeds and gives the unbinding step
  // something to remove.
  replyBinding();
  tap(screen->footerView()->buttonSure());
  server.on("POST", "/orders/7/line_items/11.json").reply(successReply(kit::Json("gone")));
  advance(5);
  kit::ProgressHud::shared().reset();
  tap(screen->footerView()->buttonCancel());
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"正在取消...", kBadReply}));
  EXPECT_EQ(amounts(*screen), (Amounts{"¥90.0", "-¥5", "¥85", "SAVE5", false}));
  EXPECT_TRUE(screen->modelCoupon());
}

TEST_F(ConfirmOrder, RefusedCreationShowsTheServersMessageAndLeavesTheScreenEmpty) {
  // A refused creation shows the server's own message and fetches no detail.
  server.on("POST", "/orders.json").reply(failReply("商品已下架"));
  auto screen = open(ConfirmOrderViewController::kBuyNow);
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"生成订单...", "商品已下架"}));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(screen->tableMain()->tableFooterView(), nullptr);
}

// A remote notification arriving while the screen is on tab 3 makes it create the order and fetch
// the detail a second time.
TEST_F(ConfirmOrder, PushMessageOnTheMessagesTabCreatesTheOrderAgain) {
  replyCreation();
  replyOrderDetail();
  open(ConfirmOrderViewController::kBuyNow, {"12"}, 3);
  ASSERT_EQ(server.requestsTo("/orders.json").size(), 1u);

  push().pushRemoteNotification(R"({"title":"t","content":"c","date":"d","url":"u"})");
  settle();
  EXPECT_EQ(server.requestsTo("/orders.json").size(), 2u);
  EXPECT_EQ(server.requestsTo("/orders/7.json").size(), 2u);
}

TEST_F(ConfirmOrder, CouponListButtonOpensTheCouponList) {
  auto screen = openOrder();
  tap(screen->footerView()->buttonSelectCoupon());
  EXPECT_TRUE(topScreen<MyCouponViewController>());
}

TEST_F(ConfirmOrder, BackPopsTheScreen) {
  auto screen = openOrder();
  // After the back button pops the screen, only the tab's root is left.
  tap(driver().find("common_navBack"));
  advance(1);
  EXPECT_EQ(driver().navigationStack().size(), 1u);
}

}  // namespace
}  // namespace shop::testing
