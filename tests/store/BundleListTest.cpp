/*
 * UI tests for the product page's bundle and DLC rows and the list screen they open, driven
 * through GoodsDetailFixture and its tap driver and server. game builds a product with three
 * bundles and three DLC entries, one of which is not an object. openList opens the product page,
 * taps the look button of the chosen row in section 2, settles, and returns the list on top. The
 * last two tests follow a tapped row into that item's page and check where each back step lands.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "store/BindingPackageCell.h"
#include "store/BindingPackageViewContoller.h"
#include "tests/store/GoodsDetailFixture.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

// Builds one bundle or DLC record. Prices are kit::Json, so a test can give them as text such as
// 30.00 or as numbers such as 40.
kit::Json item(const std::string& id, const std::string& title, kit::Json list, kit::Json sale) {
  return {{"id", id}, {"title", title}, {"list_price", std::move(list)}, {"sale_price", std::move(sale)}};
}

class BundleList : public GoodsDetailFixture {
 protected:
  // The fixture's own setup runs first, then the app is launched before any test opens a page.
  void SetUp() override {
    GoodsDetailFixture::SetUp();
    launchApp();
  }

  // A game with two bundles and three DLCs, one of which is no record.
  kit::Json game() const {
    auto data = product();
    data["included_bundles"] =
        kit::Json::array({item("21", "星海合集", "200", "150"), item("22", "太空三部曲", "30.00", "30"),
                          item("23", "免费包", "0", "0")});
    data["dlcs"] = kit::Json::array({item("31", "原声音乐", "18", "18"), "not a record", item("32", "新星域", 40, 35)});
    return data;
  }

  // Tag 1 picks the bundles row (row 0) and any other tag picks the DLC row (row 1). A missing
  // cell records a failure and returns null, which callers stop on with ASSERT_NE.
  std::shared_ptr<BindingPackageViewContoller> openList(int tag) {
    auto page = openProduct(game());
    const int rowIndex = tag == 1 ? 0 : 1;
    auto cell = row(*page, {2, rowIndex});
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    EXPECT_TRUE(driver().tap(cell->buttonLook()));
    settle();
    return topScreen<BindingPackageViewContoller>();
  }

  // Asks the list's table for the cell at the row and casts it; the result is null if that cell is
  // not a BindingPackageCell.
  std::shared_ptr<BindingPackageCell> listRow(BindingPackageViewContoller& list, int index) {
    return std::dynamic_pointer_cast<BindingPackageCell>(list.tableMain()->cellForRowAtIndexPath({0, index}));
  }
};

// The counts in the titles follow the arrays: three bundles, and two DLCs because the non-object
// entry is skipped. Each title is grey through character 5 and blue from character 6, and each
// look button's tag is what openList relies on.
TEST_F(BundleList, ProductPageCountsBundlesAndDlcs) {
  auto page = openProduct(game());
  EXPECT_EQ(page->includedBundles().size(), 3u);
  EXPECT_EQ(page->dlcs().size(), 2u);
  auto bundles = row(*page, {2, 0});
  EXPECT_EQ(bundles->labelTitle()->text(), "包含此游戏的捆绑包(3)");
  EXPECT_EQ(bundles->labelTitle()->colorAt(5), kit::Color::rgb(149, 149, 149));
  EXPECT_EQ(bundles->labelTitle()->colorAt(6), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(bundles->buttonLook()->tag(), 1);
  auto dlcs = row(*page, {2, 1});
  EXPECT_EQ(dlcs->labelTitle()->text(), "包含此游戏的DLC(2)");
  EXPECT_EQ(dlcs->buttonLook()->tag(), 2);
  EXPECT_EQ(rowHeight(*page, {2, 0}), 49);
}

// Checks the bundle list's titles, its opaque bar with no shadow image, the absent right item, the
// table frame of 320 by 504, and one 55-high row per bundle.
TEST_F(BundleList, BundlesListShowsPricesByTheirTexts) {
  auto list = openList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->navTitle(), "星海的捆绑包");
  EXPECT_EQ(list->title(), "星海的捆绑包");
  EXPECT_EQ(list->navigationItem().rightItem(), nullptr);
  const auto& bar = list->navigationController()->navigationBar();
  EXPECT_FALSE(bar.isTranslucent());
  EXPECT_EQ(bar.shadowImage(), nullptr);
  EXPECT_EQ(list->tableMain()->frame(), kit::Rect(0, 0, 320, 504));
  ASSERT_EQ(list->tableMain()->numberOfRowsInSection(0), 3);

  struct Row {
    const char* layout;
    const char* name;
    const char* price;
    const char* struck;
    const char* badge;
  };
  // Layout 1, with a struck list price and a discount badge, appears when the two price texts
  // differ, so 30.00 against 30 still shows a 0%OFF badge, and 150 against 200 gives 25%. Matching
  // texts, as for the free item, use layout 2 with no old price and a hidden badge.
  const Row rows[] = {
      {"BindingPackageCell1", "星海合集", "¥150", "¥200", " 25%OFF "},
      {"BindingPackageCell1", "太空三部曲", "¥30", "¥30.00", " 0%OFF "},
      {"BindingPackageCell2", "免费包", "¥0", "", ""},
  };
  for (int index = 0; index < 3; ++index) {
    const auto& expected = rows[index];
    SCOPED_TRACE(expected.name);
    auto cell = listRow(*list, index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), expected.layout);
    EXPECT_EQ(cell->labelName()->text(), expected.name);
    EXPECT_EQ(cell->labelNowPrice()->text(), expected.price);
    EXPECT_EQ(cell->labelOldPrice()->text(), expected.struck);
    EXPECT_EQ(cell->labelOldPrice()->type(), 1);
    EXPECT_EQ(cell->labelOFF()->text(), expected.badge);
    EXPECT_EQ(cell->labelOFF()->isHidden(), std::string(expected.badge).empty());
    EXPECT_EQ(cell->labelOFF()->layer().cornerRadius, 3);
    EXPECT_EQ(list->tableMain()->rectForRowAtIndexPath({0, index}).height(), 55);
  }
}

// The non-object entry is dropped, leaving two rows. Matching 18 and 18 use layout 2, while 35
// against 40 uses layout 1 with a 12% badge: 5 of 40 is 12.5, and the fraction is dropped.
TEST_F(BundleList, DlcListSkipsWhatIsNoRecord) {
  auto list = openList(2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->title(), "星海的DLC");
  ASSERT_EQ(list->arraySource().size(), 2u);
  auto plain = listRow(*list, 0);
  EXPECT_EQ(plain->reuseIdentifier(), "BindingPackageCell2");
  EXPECT_EQ(plain->labelNowPrice()->text(), "¥18");
  auto discounted = listRow(*list, 1);
  EXPECT_EQ(discounted->reuseIdentifier(), "BindingPackageCell1");
  EXPECT_EQ(discounted->labelOFF()->text(), " 12%OFF ");
}

// Tapping a row requests that item's product once and opens its page, and the list's selection is
// cleared. Popping back returns the same list object with its rows intact, and the list's own back
// button then returns to the first product page.
TEST_F(BundleList, TappingARowOpensThatItemAndBackReturnsToTheListUnchanged) {
  auto list = openList(1);
  ASSERT_NE(list, nullptr);
  // The item's reply is queued before the tap that requests it.
  replyProduct("21", product("21"));
  ASSERT_TRUE(driver().tap(listRow(*list, 0)));
  settle();
  auto bundle = topScreen<GoodsDetailViewController>();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->gameId(), "21");
  EXPECT_EQ(server.requestsTo("/products/21.json").size(), 1u);
  EXPECT_FALSE(list->tableMain()->indexPathForSelectedRow());

  bundle->navigationController()->popViewController(false);
  settle();
  EXPECT_EQ(topScreen<BindingPackageViewContoller>(), list);
  EXPECT_EQ(listRow(*list, 0)->labelName()->text(), "星海合集");
  EXPECT_EQ(listRow(*list, 0)->labelOFF()->text(), " 25%OFF ");

  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(driver().navigationStack(),
            (std::vector<std::string>{"TabOneViewController", "GoodsDetailViewController"}));
}

// From the item's page, the back button skips both the list and the first product page, leaving
// only the tab's root screen.
TEST_F(BundleList, BackFromAnItemsPageReturnsBelowTheFirstProductPage) {
  auto list = openList(1);
  ASSERT_NE(list, nullptr);
  replyProduct("21", product("21"));
  ASSERT_TRUE(driver().tap(listRow(*list, 0)));
  settle();
  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
}

}  // namespace
}  // namespace shop::testing
