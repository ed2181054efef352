/*
 * Exercises the cart screen against a loopback server: lines come from GET /cart.json, removals go
 * to POST /cart/remove.json, and checkout pushes the confirmation screen. The fixture builds cart
 * lines as JSON, points their covers at the server, opens the cart through tab 1 after a signed-in
 * launch, and has helpers to read a row or the bottom bar's total, to pan a row's content view,
 * and to tap its delete button. Marks live in the screen's arraySelect as "0"/"1" strings, one per
 * entry of arraySource, and the tests check that totals, row buttons and select-all follow them.
 * Most tests call openCartTab first, because it registers the cart reply before launch.
 */
#include <gtest/gtest.h>

#include "frame/X6FatherViewController.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "services/LocalStoreKeys.h"
#include "store/ConfirmOrderViewController.h"
#include "store/ShoppingCartBottomView.h"
#include "store/ShoppingCartCell.h"
#include "store/TabOneViewController.h"
#include "store/TabThreeViewController.h"
#include "tests/support/SignedInStoreTest.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

// The id is given as a string but stored as a number, so std::stoi throws on a non-numeric id; the
// title is built from the id so that replyCart can name each cover after it.
kit::Json cartLine(const std::string& id, const std::string& listPrice, const std::string& salePrice,
                   const std::string& image = "") {
  return {{"id", std::stoi(id)},     {"title", "游戏" + id},    {"type", "Game"},
          {"list_price", listPrice}, {"sale_price", salePrice}, {"product_image", image}};
}

class CartTab : public SignedInStoreTest {
 protected:
  // Covers come from the loopback server, so no image request outlives the test.
  void replyCart(std::vector<kit::Json> lines) {
    // Only lines left with an empty image get a server cover at /covers/<title>; a line given its
    // own URL keeps it, as the first test does with a space in the path.
    for (auto& line : lines) {
      if (line["product_image"] == "")
        line["product_image"] = server.url("/covers/" + line["title"].get<std::string>());
    }
    // Registered before the cart appears, so the load it makes on appearing finds an answer.
    server.on("GET", "/cart.json").reply(successReply(kit::Json(lines)));
  }

  // The order matters: first the reply is set, then the app launches signed in, then tab 1 is
  // tapped; the result is null if the cart is not on top, which the first test asserts against.
  std::shared_ptr<TabThreeViewController> openCartTab(const std::vector<kit::Json>& lines) {
    replyCart(lines);
    launchSignedIn();
    EXPECT_TRUE(tapTab(1));
    return topScreen<TabThreeViewController>();
  }

  // Asks the table for the cell it currently holds at row index of section 0; after a reload the
  // same object can come back, as ARowLeftOpenIsClosedWhenTheTableFillsItAgain checks.
  std::shared_ptr<ShoppingCartCell> row(TabThreeViewController& cart, int index) {
    return std::dynamic_pointer_cast<ShoppingCartCell>(
        cart.tableMain()->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
  }

  static std::string total(TabThreeViewController& cart) { return cart.viewBottom()->labelPrice()->text(); }

  // Pans the content view that covers the delete button, then lets 0.25 of clock pass so the slide
  // comes to rest.
  void slide(ShoppingCartCell& cell, double dx, double dy = 0) {
    driver().pan(cell.bgViewContent(), dx, dy);
    advance(0.25);
  }

  // Returns whether the tap reached the delete button, which fails while a closed row covers it;
  // settle runs either way, so a removal request has finished before the test looks.
  bool tapDelete(ShoppingCartCell& cell) {
    const bool tapped = driver().tap(cell.contentView()->viewWithIdentifier("buttonDelete"));
    settle();
    return tapped;
  }

  // The reply sets the cart_num cookie, and the app copies its value into the stored kCartNum
  // count.
  void replyRemoval(const std::string& cartNum) {
    auto reply = successReply();
    reply.withCookie("cart_num=" + cartNum + "; Path=/");
    server.on("POST", "/cart/remove.json").reply(std::move(reply));
  }
};

TEST_F(CartTab, TabRootListsTheLinesWithTheirPricesAndDiscounts) {
  auto cart =
      openCartTab({cartLine("1", "100", "80", server.url("/covers/a cover.png")), cartLine("2", "19.9", "19.9")});
  ASSERT_NE(cart, nullptr);

  EXPECT_EQ(server.requestsTo("/cart.json").size(), 1u);
  // The loading HUD was shown, and it is gone once the load has settled.
  EXPECT_EQ(hudTexts().back(), "正在加载");
  EXPECT_FALSE(driver().hud().isVisible());
  EXPECT_EQ(cart->viewFather(), TabThreeViewController::kFromCartTab);
  EXPECT_EQ(cart->title(), "购物车");
  EXPECT_EQ(driver().find("navLeftButton"), nullptr);
  EXPECT_FALSE(tabs()->isHide());
  // With the tab bar shown, table and bar share the 455 points above it: the table takes 0 to 411
  // and the bar 411 to 455.
  EXPECT_EQ(cart->viewBottom()->frame(), kit::Rect(0, 411, 320, 44));
  EXPECT_EQ(cart->tableMain()->frame(), kit::Rect(0, 0, 320, 411));
  EXPECT_TRUE(cart->viewDefault()->isHidden());
  EXPECT_EQ(total(*cart), "¥0");
  // Nothing is marked after a load: there is one "0" per line.
  EXPECT_EQ(cart->arraySelect(), (std::vector<std::string>{"0", "0"}));

  auto discounted = row(*cart, 0);
  ASSERT_NE(discounted, nullptr);
  EXPECT_EQ(discounted->frame().height(), 64);
  EXPECT_EQ(discounted->labelName()->text(), "游戏1");
  EXPECT_EQ(discounted->labelPrice()->text(), "¥80");
  EXPECT_EQ(discounted->labelOldPrice()->text(), "¥100");
  EXPECT_EQ(discounted->labelOldPrice()->type(), 0);
  // A sale from 100 to 80 is (100-80)/100 = 20% off, shown with one space of padding on each side.
  EXPECT_EQ(discounted->labelCutOff()->text(), " 20%OFF ");
  EXPECT_FALSE(discounted->labelCutOff()->isHidden());
  EXPECT_FALSE(discounted->buttonSelect()->isSelected());
  // The requested cover URL is percent-encoded, so the space becomes %20.
  EXPECT_EQ(discounted->imageGoods()->lastRequestedUrl(), server.url("/covers/a%20cover.png"));

  // When the list and sale prices are equal, both the old price and the discount tag are hidden.
  auto fullPrice = row(*cart, 1);
  EXPECT_TRUE(fullPrice->labelOldPrice()->isHidden());
  EXPECT_TRUE(fullPrice->labelCutOff()->isHidden());
}

// Totals are summed in float and shown as observed here: one line shows 19.9, two lines show
// 19.9+10.1 as 30.0 with one decimal, and nothing marked shows ¥0 with no decimals.
TEST_F(CartTab, MarkingTotalsInSinglePrecisionWithTheZeroRule) {
  auto cart = openCartTab({cartLine("1", "19.9", "19.9"), cartLine("2", "10.1", "10.1"), cartLine("3", "5", "5")});
  // Tapping the whole cell toggles its line's mark.
  auto tapRow = [&](int index) {
    EXPECT_TRUE(driver().tap(row(*cart, index)));
    settle();
  };

  tapRow(0);
  EXPECT_EQ(total(*cart), "¥19.9");
  EXPECT_TRUE(row(*cart, 0)->buttonSelect()->isSelected());
  tapRow(1);
  EXPECT_EQ(total(*cart), "¥30.0");
  tapRow(0);
  tapRow(1);
  EXPECT_EQ(total(*cart), "¥0");

  // Select-all marks every line, including row 2, and sets each row's button.
  ASSERT_TRUE(driver().tap(cart->viewBottom()->buttonSelectAll()));
  EXPECT_EQ(cart->arraySelect(), (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(total(*cart), "¥35.0");
  EXPECT_TRUE(row(*cart, 2)->buttonSelect()->isSelected());
  // Unmarking any single line turns select-all off, and the total drops to 19.9+5 = 24.9.
  tapRow(1);
  EXPECT_FALSE(cart->viewBottom()->buttonSelectAll()->isSelected());
  EXPECT_EQ(total(*cart), "¥24.9");

  // The row's own button and arraySelect can disagree, because the total follows only the marks.
  ASSERT_TRUE(driver().tap(row(*cart, 0)->buttonSelect()));
  EXPECT_FALSE(row(*cart, 0)->buttonSelect()->isSelected()) << "the row's own button changes its look";
  EXPECT_EQ(cart->arraySelect()[0], "1") << "but not the mark";
  EXPECT_EQ(total(*cart), "¥24.9");
}

TEST_F(CartTab, CheckoutHandsTheMarkedLinesInRowOrderAndComesBackUnmarked) {
  auto cart = openCartTab({cartLine("7", "1", "1"), cartLine("8", "2", "2"), cartLine("9", "3", "3")});
  // With nothing marked, checkout only shows a HUD, and the clock is then moved past that HUD's
  // display time so the following taps get through.
  ASSERT_TRUE(driver().tap(cart->viewBottom()->buttonClearing()));
  EXPECT_EQ(hudTexts().back(), "未选择游戏");
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabThreeViewController"});
  advance(kit::ProgressHud::displayDuration("未选择游戏"));

  // Marked in reverse order, yet the ids reach the confirmation screen in row order: 7, then 9.
  ASSERT_TRUE(driver().tap(row(*cart, 2)));
  ASSERT_TRUE(driver().tap(row(*cart, 0)));
  ASSERT_TRUE(driver().tap(cart->viewBottom()->buttonClearing()));
  settle();
  auto confirm = topScreen<ConfirmOrderViewController>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->arrayGamesID(), (std::vector<std::string>{"7", "9"}));
  EXPECT_EQ(confirm->viewType(), ConfirmOrderViewController::kFromCart);

  // Popping the confirmation screen makes the cart appear again, which reloads it (the second
  // request) and clears every mark.
  kit::ProgressHud::shared().reset();
  stack(1)->popViewController(false);
  settle();
  EXPECT_EQ(server.requestsTo("/cart.json").size(), 2u);
  EXPECT_EQ(cart->arraySelect(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(total(*cart), "¥0");
  EXPECT_FALSE(row(*cart, 0)->buttonSelect()->isSelected());
}

TEST_F(CartTab, SlidingARowOpenAndTappingDeleteRemovesTheLine) {
  auto cart = openCartTab({cartLine("1", "20", "20"), cartLine("2", "30", "30")});
  replyRemoval("1");
  // Row 1 is marked first, so once row 0 is gone the remaining line keeps its mark and the total
  // becomes 30.0.
  ASSERT_TRUE(driver().tap(row(*cart, 1)));
  auto first = row(*cart, 0);
  ASSERT_FALSE(tapDelete(*first)) << "the closed row covers its delete button";

  // A left pan of 30 rests the content at kOpenX, which uncovers the delete button.
  slide(*first, -30);
  EXPECT_EQ(first->bgViewContent()->frame().x(), ShoppingCartCell::kOpenX);
  ASSERT_TRUE(tapDelete(*first));

  const auto sent = server.requestsTo("/cart/remove.json");
  ASSERT_EQ(sent.size(), 1u);
  // The form carries the line's id and the signed-in session's token.
  EXPECT_EQ(sent[0].formValue("game_ids"), "1");
  EXPECT_EQ(sent[0].formValue("authenticity_token"), "secret-token-1");
  EXPECT_EQ(hudTexts().back(), "正在删除...");
  EXPECT_EQ(defaults().string(local_store::kCartNum), "1");
  ASSERT_EQ(cart->arraySource().size(), 1u);
  EXPECT_EQ(cart->arraySource()[0].id, "2");
  EXPECT_EQ(cart->arraySelect(), std::vector<std::string>{"1"});
  EXPECT_EQ(total(*cart), "¥30.0");

  // Removing the last line empties the list and shows the empty view; the bar then reads ¥0.0, not
  // the ¥0 that unmarking gives.
  replyRemoval("0");
  slide(*row(*cart, 0), -30);
  ASSERT_TRUE(tapDelete(*row(*cart, 0)));
  EXPECT_TRUE(cart->arraySource().empty());
  EXPECT_FALSE(cart->viewDefault()->isHidden());
  EXPECT_EQ(total(*cart), "¥0.0");
}

// Marking all reloads the table; the same cell object comes back closed, so its delete button is
// covered again.
TEST_F(CartTab, ARowLeftOpenIsClosedWhenTheTableFillsItAgain) {
  auto cart = openCartTab({cartLine("1", "1", "1")});
  auto cell = row(*cart, 0);
  slide(*cell, -30);
  ASSERT_TRUE(driver().tap(cart->viewBottom()->buttonSelectAll()));
  ASSERT_EQ(row(*cart, 0), cell);
  EXPECT_EQ(cell->bgViewContent()->frame().x(), ShoppingCartCell::kClosedX);
  EXPECT_TRUE(cell->buttonSelect()->isSelected());
  EXPECT_FALSE(driver().tap(cell->contentView()->viewWithIdentifier("buttonDelete")));
}

TEST_F(CartTab, ARemovalAfterAnEarlierOneFindsItsLineById) {
  auto cart = openCartTab({cartLine("1", "1", "1"), cartLine("2", "2", "2"), cartLine("3", "3", "3")});
  replyRemoval("2");
  // The delete callback of the row that showed line 2 before anything was removed.
  const auto removeSecond = row(*cart, 1)->block();

  slide(*row(*cart, 0), -30);
  ASSERT_TRUE(tapDelete(*row(*cart, 0)));
  removeSecond();
  settle();

  const auto sent = server.requestsTo("/cart/remove.json");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("game_ids"), "2");
  ASSERT_EQ(cart->arraySource().size(), 1u);
  EXPECT_EQ(cart->arraySource()[0].id, "3");
}

// A failed removal and a failed reload each show the server's message and keep the one line; after
// the failed reload the empty view also stays hidden.
TEST_F(CartTab, FailedLoadOrRemovalShowsTheMessageAndKeepsTheLines) {
  auto cart = openCartTab({cartLine("1", "1", "1")});
  server.on("POST", "/cart/remove.json").reply(failReply("无法删除"));
  slide(*row(*cart, 0), -30);
  ASSERT_TRUE(tapDelete(*row(*cart, 0)));
  EXPECT_EQ(hudTexts().back(), "无法删除");
  EXPECT_EQ(cart->arraySource().size(), 1u);
  advance(kit::ProgressHud::displayDuration("无法删除"));

  server.on("GET", "/cart.json").reply(failReply("请先登录"));
  // Leaving the cart tab and coming back to it triggers the reload that fails.
  ASSERT_TRUE(tapTab(0));
  ASSERT_TRUE(tapTab(1));
  EXPECT_EQ(hudTexts().back(), "请先登录");
  EXPECT_EQ(cart->arraySource().size(), 1u);
  EXPECT_TRUE(cart->viewDefault()->isHidden());
}

// Each case uses its own row so the slides don't interact; the resting place is checked both on
// the content frame and on startPointX, which must agree with it.
TEST_F(CartTab, RowSlidesOpenAndShutByTheDirectionOfTheLastStep) {
  struct Case {
    const char* name;
    bool startOpen;
    double dx;
    double dy;
    float rests;
  };
  const Case cases[] = {{"left from closed", false, -30, 0, ShoppingCartCell::kOpenX},
                        {"right from open", true, 20, 0, ShoppingCartCell::kClosedX},
                        {"right from closed stops following at 20", false, 30, 0, ShoppingCartCell::kClosedX},
                        {"vertical does not slide", false, 0, -30, ShoppingCartCell::kClosedX}};
  auto cart =
      openCartTab({cartLine("1", "1", "1"), cartLine("2", "1", "1"), cartLine("3", "1", "1"), cartLine("4", "1", "1")});
  for (int index = 0; index < 4; ++index) {
    const auto& [name, startOpen, dx, dy, rests] = cases[index];
    SCOPED_TRACE(name);
    auto cell = row(*cart, index);
    // Rows that must start open are opened with the same left pan of 30 first.
    if (startOpen) slide(*cell, -30);
    slide(*cell, dx, dy);
    EXPECT_EQ(cell->bgViewContent()->frame().x(), rests);
    EXPECT_EQ(cell->startPointX(), rests);
  }
}

TEST_F(CartTab, EmptyCartShowsGoShoppingWhichOpensTheHomeTab) {
  auto cart = openCartTab({});
  EXPECT_FALSE(cart->viewDefault()->isHidden());
  EXPECT_EQ(total(*cart), "¥0");
  EXPECT_EQ(driver().find("buttonGo")->frame(), kit::Rect(130.5, 200, 65, 30));

  // Going shopping from the empty cart switches to tab 0.
  ASSERT_TRUE(driver().tap("去逛逛"));
  settle();
  EXPECT_EQ(tabs()->selectedIndex(), 0u);
}

// Pushed over a placeholder on the home stack, the cart hides the tab bar, so table and bar fill
// down to 504 (460+44) and the navigation bar turns opaque; going shopping pops back to the root
// and makes the bar translucent again.
TEST_F(CartTab, PushedFromAProductPageItHasABackItemAndHidesTheTabBar) {
  replyCart({});
  launchSignedIn();
  show(0, std::make_shared<X6FatherViewController>());  // in place of the product page
  auto cart = show(0, std::make_shared<TabThreeViewController>(TabThreeViewController::kFromGoodsDetail));

  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(cart->viewBottom()->frame(), kit::Rect(0, 460, 320, 44));
  EXPECT_EQ(cart->tableMain()->frame(), kit::Rect(0, 0, 320, 460));
  EXPECT_FALSE(stack(0)->navigationBar().isTranslucent());
  ASSERT_NE(driver().find("navLeftButton"), nullptr);

  ASSERT_TRUE(driver().tap("去逛逛"));
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
  EXPECT_TRUE(stack(0)->navigationBar().isTranslucent());
  EXPECT_EQ(cart->viewBottom()->superview(), nullptr) << "the bar leaves with the screen";

  // A second pushed cart checks that its back item also pops past the placeholder to the root.
  show(0, std::make_shared<TabThreeViewController>(TabThreeViewController::kFromGoodsDetail));
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
}

}  // namespace
}  // namespace shop::testing
