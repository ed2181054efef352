/*
 * Implements the fixture's helpers for confirmation-screen tests. open selects the wanted tab,
 * lets the clock run, clears the HUD history and the server's request log, then pushes a new
 * screen and settles, so everything recorded afterwards comes from that screen. openOrder builds
 * on open: it registers both creation routes and the default detail, then clears the records
 * again, so a test sees only what happens after it. amounts gathers the footer and pay bar into
 * one value that tests can compare.
 */
#include "tests/store/ConfirmOrderFixture.h"

#include "frame/ICTabBarController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "store/ConfirmBottomView.h"
#include "store/ConfirmOrderBottomView.h"

namespace shop::testing {

void ConfirmOrderFixture::SetUp() {
  AppTest::SetUp();
  signInStoredUser();
  launch();
}

// The games priced 50 and 40 add up to the subtotal 90, and the empty order_line_items means no
// coupon is bound.
kit::Json ConfirmOrderFixture::orderDetail() {
  return {
      {"order_id", 7},
      {"order_subtotal", "90"},
      {"payment_methods", {{{"name", "wechat"}}}},
      {"order_line_items", kit::Json::array()},
      {"order_games",
       {{{"id", 12}, {"title", "星海远征"}, {"price", "50"}}, {{"id", 13}, {"title", "古城谜案"}, {"price", "40"}}}}};
}

void ConfirmOrderFixture::replyOrderDetail(const kit::Json& detail, const std::string& path) {
  server.on("GET", path).reply(successReply(detail));
}

void ConfirmOrderFixture::replyCreation() {
  // The buy-now route and the cart submit route answer with the same order path, so the screen
  // fetches /orders/7.json either way.
  server.on("POST", "/orders.json").reply(successReply(kit::Json{{"url", kOrderPath}}));
  server.on("POST", "/cart/submit.json").reply(successReply(kit::Json{{"url", kOrderPath}}));
}

std::shared_ptr<ConfirmOrderViewController> ConfirmOrderFixture::open(std::int32_t type, std::vector<std::string> ids,
                                                                      std::size_t tab) {
  // The tab is switched only when needed; the clock then moves 5 before the records are cleared,
  // so nothing from the switch leaks into them.
  if (tabs()->selectedIndex() != tab) tabs()->selectViewControllerAtIndex(tab);
  advance(5);
  kit::ProgressHud::shared().reset();
  server.clearRequests();
  auto screen = std::make_shared<ConfirmOrderViewController>(std::move(ids), type);
  // The cast assumes the tab's root is a navigation controller and is not checked.
  std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(tab))
      ->pushViewController(screen, true);
  settle();
  return screen;
}

std::shared_ptr<ConfirmOrderViewController> ConfirmOrderFixture::openOrder() {
  replyCreation();
  replyOrderDetail();
  auto screen = open(ConfirmOrderViewController::kBuyNow);
  // Lets the creation and detail HUDs run out and drops their records, so a test starts clean.
  advance(5);
  kit::ProgressHud::shared().reset();
  server.clearRequests();
  return screen;
}

void ConfirmOrderFixture::tap(const std::shared_ptr<kit::View>& view) {
  EXPECT_TRUE(driver().tap(view));
  settle();
}

ConfirmOrderFixture::Amounts ConfirmOrderFixture::amounts(const ConfirmOrderViewController& screen) {
  const auto& footer = *screen.footerView();
  // Fields are filled in Amounts order: goods, coupon, pay, code text, and whether the code field
  // takes input.
  return {footer.labelGoodsPrice()->text(), footer.labelCouponPrice()->text(), screen.viewPay()->labelPrice()->text(),
          footer.fieldCoupon()->text(), footer.fieldCoupon()->isUserInteractionEnabled()};
}

// The texts are copied before the clock moves, so the list returned is the one seen up to this
// call.
std::vector<std::string> ConfirmOrderFixture::hudSinceOpen() {
  auto texts = hudTexts();
  advance(5);
  return texts;
}

}  // namespace shop::testing
