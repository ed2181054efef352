/*
 * Checks where the product page's back button leads, which depends on the screens under it on the
 * stack. NamedScreen stands in for those screens by answering with a chosen class name, and
 * pushNamed stacks one of them without animation. The tests build a stack, open a product, tap
 * back and compare the class names left on the stack. The last test checks that opening a product
 * from the games screen hides the bottom bar and gives the table the full height.
 */
#include <gtest/gtest.h>

#include "frame/X6FatherViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/GoodsDetailBottomView.h"
#include "tests/store/GoodsDetailFixture.h"

namespace shop::testing {
namespace {

// A screen that answers to the name of one the product page looks for on its stack.
class NamedScreen : public X6FatherViewController {
 public:
  // Holds the class name this screen will report, since the product page finds screens by class
  // name.
  explicit NamedScreen(std::string name) : name_(std::move(name)) {}
  std::string className() const override { return name_; }

 private:
  std::string name_;
};

class GoodsDetailNavigation : public GoodsDetailFixture {
 protected:
  void SetUp() override {
    GoodsDetailFixture::SetUp();
    launchApp();
  }

  void pushNamed(const std::string& name) {
    driver().topViewController()->navigationController()->pushViewController(std::make_shared<NamedScreen>(name),
                                                                             false);
    settle();
  }

  void tapBack() {
    ASSERT_TRUE(driver().tap("navLeftButton"));
    settle();
  }
};

TEST_F(GoodsDetailNavigation, BackFromAnyPageOfAChainReturnsBelowTheFirstProduct) {
  auto dlc = product("8");
  // The base game sits inside a nested parent object, which makes the page show the base-game
  // notice row at index 3 of section 0.
  dlc["parent"] = {{"parent", {{"id", "7"}, {"title", "星海"}}}};
  auto first = openProduct(dlc);
  replyProduct("7", product("7"));
  // Look opens the base game, so the stack now holds two product pages above the home tab.
  ASSERT_TRUE(driver().tap(row(*first, {0, 3})->buttonLook()));
  settle();
  ASSERT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabOneViewController", "GoodsDetailViewController",
                                                                  "GoodsDetailViewController"}));
  // One back from the second product page removes both product pages, not only the top one.
  tapBack();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
}

TEST_F(GoodsDetailNavigation, BackFromAChainStartedAtAMessageDetailReturnsToTheMessageList) {
  pushNamed("MyMessageViewController");
  pushNamed("MyMessageDetailViewController");
  openProduct(product());
  // Back also removes the message detail, leaving the message list on top.
  tapBack();
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabOneViewController", "MyMessageViewController"}));
}

// Under any other screen, back is an ordinary pop of the product page.
TEST_F(GoodsDetailNavigation, BackFromAPageAboveOtherScreensPopsOnlyItself) {
  pushNamed("SearchDetailViewController");
  openProduct(product());
  tapBack();
  EXPECT_EQ(driver().navigationStack(),
            (std::vector<std::string>{"TabOneViewController", "SearchDetailViewController"}));
}

TEST_F(GoodsDetailNavigation, OpenedFromMyGamesThePageHasNoBarAndAFullHeightTable) {
  pushNamed("MyGamesViewController");
  auto page = openProduct(product());
  EXPECT_TRUE(page->footerView()->isHidden());
  // With the bar hidden, the table fills the whole 320 by 568 screen.
  EXPECT_EQ(page->tableMain()->frame(), kit::Rect(0, 0, 320, 568));

  auto elsewhere = openProduct(product());
  EXPECT_FALSE(elsewhere->footerView()->isHidden());
  EXPECT_EQ(elsewhere->footerView()->frame(), kit::Rect(0, 524, 320, 44));
  // Normally the bar takes the bottom 44 points, from 524 to 568. The table ends at 519, which
  // leaves a 5-point gap above the bar.
  EXPECT_EQ(elsewhere->tableMain()->frame(), kit::Rect(0, 0, 320, 519));
}

}  // namespace
}  // namespace shop::testing
