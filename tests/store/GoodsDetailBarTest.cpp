/*
 * Checks the product page's bottom bar, with its cart, buy-now and add-to-cart buttons, both
 * signed out and signed in. Signed out, every button sends the user to a sign-in screen on a
 * navigation stack of its own. Signing in there returns to the page and adds nothing. Signed in,
 * add-to-cart sends a GET to /cart/add.json. The cart count comes from the reply's cart_num cookie
 * and is written to local storage and to both red-dot badges. The cart and buy-now buttons push
 * their screens onto the page's own stack.
 */
#include <gtest/gtest.h>

#include "account/NavRootViewController.h"
#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "services/LocalStoreKeys.h"
#include "store/ConfirmOrderViewController.h"
#include "store/GoodsDetailBottomView.h"
#include "store/TabThreeViewController.h"
#include "tests/store/GoodsDetailFixture.h"

namespace shop::testing {
namespace {

using Hud = kit::ProgressHud;

class GoodsDetailBar : public GoodsDetailFixture {
 protected:
  // Maps a code to a bar button: 0 is cart, 1 is buy now, and any other value is add to cart. The
  // signed-out loop below can then visit all three.
  std::shared_ptr<kit::Button> barButton(GoodsDetailViewController& page, int code) {
    const auto& bar = *page.footerView();
    return code == 0 ? bar.buttonCart() : code == 1 ? bar.buttonOneKeyBuy() : bar.buttonAddToCart();
  }

  // Answers the add-to-cart endpoint. Each test passes the reply whose cookie or failure it needs.
  void replyAdd(server::Reply reply) { server.on("GET", "/cart/add.json").reply(std::move(reply)); }
};

TEST_F(GoodsDetailBar, SignedOutEveryActionOpensTheSignInGateInsteadOfActing) {
  launchApp();
  for (int code = 0; code < 3; ++code) {
    SCOPED_TRACE(code);
    auto page = openProduct(product());
    ASSERT_TRUE(driver().tap(barButton(*page, code)));
    settle();
    // The sign-in screen now tops the display. The tests below check that it opened outside the
    // product page's stack.
    auto signIn = topScreen<NavRootViewController>();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->viewFather(), AppComposition::kSignInFromGoodsDetail);
    EXPECT_EQ(signIn->navigationController()->viewControllers().size(), 1u) << "a stack of its own";
    EXPECT_NE(signIn->navigationController(), page->navigationController());
    // The sign-in screen's left action closes the gate, and the product page should be on top
    // again.
    signIn->setNavLeftAction();
    settle();
    EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
    // Returns to the home tab, so the next code opens a fresh page from the same starting point.
    page->navigationController()->popToRootViewController(false);
    settle();
  }
  EXPECT_TRUE(server.requestsTo("/cart/add.json").empty());
}

TEST_F(GoodsDetailBar, SigningInAtTheGateReturnsToThePageWithoutAdding) {
  launchApp();
  auto page = openProduct(product());
  replySignIn();
  // A cart reply is prepared, but the test expects the gate to return without using it: no add
  // request goes out.
  replyCart("2");
  ASSERT_TRUE(driver().tap(page->footerView()->buttonAddToCart()));
  settle();
  auto signIn = topScreen<NavRootViewController>();
  ASSERT_NE(signIn, nullptr);
  driver().type(signIn->fieldUser(), "13800138000");
  driver().type(signIn->fieldPassword(), "secret");
  ASSERT_TRUE(driver().tap(signIn->buttonLogin()));
  settle();

  EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
  EXPECT_TRUE(appDelegate().userLogin());
  EXPECT_TRUE(server.requestsTo("/cart/add.json").empty());
  // Signing in at the gate keeps the home tab selected.
  EXPECT_EQ(tabs()->selectedIndex(), 0u);
}

TEST_F(GoodsDetailBar, AddingToTheCartMovesBothBadgesFromTheCookie) {
  launchApp(true);
  auto page = openProduct(product());
  auto reply = successReply();
  // The new count travels only in this cookie. The body is a plain success.
  reply.withCookie("cart_num=5; Path=/");
  replyAdd(std::move(reply));

  ASSERT_TRUE(driver().tap(page->footerView()->buttonAddToCart()));
  settle();

  const auto sent = server.requestsTo("/cart/add.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].queryValue("game_id"), "7");
  // A loading text while the page loads, then one while adding, then the success text.
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在添加...", "添加成功"}));
  EXPECT_EQ(Hud::shared().history().back(), (Hud::Event{Hud::Kind::Success, "添加成功", true}));
  // The cookie's 5 reaches storage, the page's badge and the app-wide badge alike.
  EXPECT_EQ(defaults().string(local_store::kCartNum), "5");
  EXPECT_EQ(page->footerView()->labelRedDot()->text(), "5");
  EXPECT_FALSE(page->footerView()->labelRedDot()->isHidden());
  ASSERT_NE(appDelegate().labelRedDot(), nullptr);
  EXPECT_EQ(appDelegate().labelRedDot()->text(), "5");
  EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
}

TEST_F(GoodsDetailBar, AddingWithoutACountCookieOrFailingKeepsTheCount) {
  launchApp(true);
  struct Case {
    server::Reply reply;
    Hud::Event last;
  };
  const Case cases[] = {
      // Without a "cart_num" cookie the add still succeeds.
      {successReply(), {Hud::Kind::Success, "添加成功", true}},
      {failReply("该游戏已在购物车中"), {Hud::Kind::Error, "该游戏已在购物车中", true}},
  };
  for (const auto& [reply, last] : cases) {
    SCOPED_TRACE(last.text);
    // The count is reset before each case, so either outcome can be checked against the same
    // starting value of 2.
    defaults().setString(local_store::kCartNum, "2");
    auto page = openProduct(product());
    replyAdd(reply);
    ASSERT_TRUE(driver().tap(page->footerView()->buttonAddToCart()));
    settle();
    EXPECT_EQ(Hud::shared().history().back(), last);
    // A success without the cookie and a failure both leave the stored count and the badge at 2.
    EXPECT_EQ(defaults().string(local_store::kCartNum), "2");
    EXPECT_EQ(page->footerView()->labelRedDot()->text(), "2");
    // Waits until the last HUD message is gone, so the next case starts with none showing.
    advance(Hud::displayDuration(last.text));
  }
}

TEST_F(GoodsDetailBar, CartAndBuyNowOpenTheirScreensWhenSignedIn) {
  launchApp(true);
  auto page = openProduct(product());
  ASSERT_TRUE(driver().tap(page->footerView()->buttonCart()));
  settle();
  auto cart = topScreen<TabThreeViewController>();
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->viewFather(), TabThreeViewController::kFromGoodsDetail);
  // The cart screen is pushed onto the product page's own navigation controller, not presented.
  EXPECT_EQ(page->navigationController()->viewControllers().back(), cart);

  // Pops back to the product page before trying buy now on the same page.
  page->navigationController()->popToViewController(page, false);
  settle();
  advance(5);
  ASSERT_TRUE(driver().tap(page->footerView()->buttonOneKeyBuy()));
  settle();
  auto confirm =
      std::dynamic_pointer_cast<ConfirmOrderViewController>(page->navigationController()->viewControllers().back());
  ASSERT_NE(confirm, nullptr);
  // Buy now passes only this page's game id and marks the order as bought now.
  EXPECT_EQ(confirm->arrayGamesID(), std::vector<std::string>{"7"});
  EXPECT_EQ(confirm->viewType(), ConfirmOrderViewController::kBuyNow);
}

TEST_F(GoodsDetailBar, BarWithoutABlockDoesNothing) {
  launchApp();
  auto page = openProduct(product());
  // An empty block replaces the bar's handler, so the tap below should change nothing.
  page->footerView()->setButtonCartBlock({});
  ASSERT_TRUE(driver().tap(page->footerView()->buttonAddToCart()));
  settle();
  EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
}

}  // namespace
}  // namespace shop::testing
