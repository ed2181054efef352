/*
 * Checks what the product page builds from a product record. A header fills in prices, a discount
 * badge, platform icons and a pre-sale countdown. A four-section table holds notices, facts,
 * bundle and DLC rows, and the description. The tests also cover how a load failure or a malformed
 * record is handled, and what the share sheet and cart badge show. Each test opens a page through
 * the fixture. It either serves the fixture's record, changing one member first, or serves a
 * chosen failing reply. It then reads the header, the rows and the HUD history.
 */
#include "store/GoodsDetailViewController.h"

#include <gtest/gtest.h>

#include "frame/ICTabBarController.h"
#include "frame/RefreshesData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "store/GoodsDetailBottomView.h"
#include "store/GoodsDetailHeaderView.h"
#include "tests/store/GoodsDetailFixture.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

using Hud = kit::ProgressHud;

class GoodsDetail : public GoodsDetailFixture {
 protected:
  // Every test starts launched signed out on the home tab, with the product page's replies still
  // to be registered.
  void SetUp() override {
    GoodsDetailFixture::SetUp();
    launchApp();
  }
};

TEST_F(GoodsDetail, LoadsTheProductOnceAndFillsTheHeader) {
  auto page = openProduct(product());

  const auto sent = server.requestsTo("/products/7.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  // The product is asked for with verbose=1, and only once, even though the page both lays out and
  // appears.
  EXPECT_EQ(sent[0].queryValue("verbose"), "1");
  EXPECT_EQ(hudTexts(), std::vector<std::string>{"正在加载"});
  EXPECT_TRUE(Hud::shared().history().front().blocking);
  // The only HUD message is the blocking loading text, and it is gone once the load has settled.
  EXPECT_FALSE(Hud::shared().isVisible());

  EXPECT_EQ(page->title(), "商品详情");
  EXPECT_EQ(page->tableMain()->tableHeaderView(), page->headerView());
  EXPECT_EQ(page->headerView()->frame(), kit::Rect(0, 0, 320, 290));
  const auto& header = *page->headerView();
  // The space in the cover path is escaped to %20 in the image request.
  EXPECT_EQ(header.imageGame()->lastRequestedUrl(), server.url("/covers/star%20sea.png"));
  EXPECT_EQ(header.labelNameChina()->text(), "星海");
  EXPECT_EQ(header.labelNameEn()->text(), "Star Sea");
  EXPECT_EQ(header.labelNewPrice()->text(), "¥75");
  EXPECT_EQ(header.labelOldPrice()->text(), "¥100");
  EXPECT_EQ(header.labelOldPrice()->type(), 1);
  // The badge shows the saving as a share of the list price: (100 - 75) / 100 gives 25, padded
  // with a space on each side.
  EXPECT_EQ(header.labelDiscount()->text(), " 25%OFF ");
  EXPECT_FALSE(header.labelDiscount()->isHidden());
  EXPECT_TRUE(header.labelPresell()->isHidden());
  EXPECT_EQ(header.buttonPlat1()->currentImage()->name(), "goodsDetail_windows");
  // Windows and Mac fill the first two platform buttons in order. The third, with no platform
  // left, is hidden.
  EXPECT_EQ(header.buttonPlat2()->currentImage()->name(), "goodsDetail_mac");
  EXPECT_TRUE(header.buttonPlat3()->isHidden());
  EXPECT_EQ(page->isPresell(), "0");
  EXPECT_EQ(page->parentID(), std::nullopt);

  auto& tabs = *this->tabs();
  // The tab bar is hidden while the product page is on screen, and the navigation bar is made
  // translucent.
  EXPECT_TRUE(tabs.isHide());
  const auto& bar = page->navigationController()->navigationBar();
  EXPECT_TRUE(bar.isTranslucent());
  EXPECT_EQ(driver().navigationStack(),
            (std::vector<std::string>{"TabOneViewController", "GoodsDetailViewController"}));
}

TEST_F(GoodsDetail, EqualPriceTextsShowOnlyTheSalePrice) {
  struct Case {
    const char* list;
    const char* sale;
    const char* struck;
    const char* badge;
  };
  // The prices are compared as texts. Equal texts hide both the struck price and the badge.
  // "100.00" against "100" still counts as different, so the badge reads 0%. A list price of "0"
  // shows struck but gets no badge.
  for (const auto& [list, sale, struck, badge] :
       {Case{"75", "75", "", ""}, Case{"100.00", "100", "¥100.00", " 0%OFF "}, Case{"0", "10", "¥0", ""}}) {
    SCOPED_TRACE(std::string(list) + " / " + sale);
    auto data = product();
    data["list_price"] = list;
    data["sale_price"] = sale;
    const auto& header = *openProduct(data)->headerView();
    EXPECT_EQ(header.labelNewPrice()->text(), std::string("¥") + sale);
    EXPECT_EQ(header.labelOldPrice()->text(), struck);
    EXPECT_EQ(header.labelDiscount()->text(), badge);
    // The badge is hidden exactly when its expected text is empty.
    EXPECT_EQ(header.labelDiscount()->isHidden(), std::string(badge).empty());
  }
}

TEST_F(GoodsDetail, FactsRowsAndPlainDescription) {
  auto page = openProduct(product());
  ASSERT_EQ(page->tableMain()->numberOfSections(), 4);
  struct Fact {
    int row;
    const char* tag;
    const char* value;
    kit::Color background;
  };
  const auto grey = kit::Color::rgb(238, 238, 238);
  for (const auto& [index, tag, value, background] : {
           // The five fact rows alternate white and grey backgrounds, starting with white. Only
           // the first publisher is shown, and tags and languages are joined with "/".
           Fact{0, "发行商", "Nebula Works", kit::Color::white()},
           Fact{1, "类   型", "A/B", grey},
           Fact{2, "发售日", "2020-09-13", kit::Color::white()},
           Fact{3, "载   体", "数字版", grey},
           Fact{4, "语   言", "中文/English", kit::Color::white()},
       }) {
    auto cell = row(*page, {1, index});
    ASSERT_NE(cell, nullptr) << index;
    EXPECT_EQ(cell->reuseIdentifier(), "GoodsDetailCell3");
    EXPECT_EQ(cell->labelTag()->text(), tag);
    EXPECT_EQ(cell->labelTitle()->text(), value);
    EXPECT_EQ(cell->viewBackground()->backgroundColor(), background) << index;
    EXPECT_EQ(rowHeight(*page, {1, index}), 29);
  }

  // The off-screen web view turned the HTML into text.
  EXPECT_FALSE(page->webView()->superview());
  // The model keeps the plain text, with the tags stripped from "<p>Explore <b>deep</b>
  // space</p>".
  EXPECT_EQ(page->sourceModel()->raw_summary, "Explore deep space");
  auto description = row(*page, {3, 0});
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->reuseIdentifier(), "GoodsDetailCell5");
  EXPECT_EQ(description->labelTitle()->text(), "Explore deep space");
  // One line of 14-pt text, 16.8 high, and 25 points more.
  EXPECT_DOUBLE_EQ(rowHeight(*page, {3, 0}), 16.8 + 25);
}

TEST_F(GoodsDetail, ListsWithoutNamesShowEmptyText) {
  auto data = product();
  data["tags"] = kit::Json::array({{{"name", "Solo"}}});
  data["languages"] = kit::Json::array({"中文"});
  data["publishers"] = kit::Json::array();
  data["raw_summary"] = nullptr;
  auto page = openProduct(data);
  // With no publishers, the publisher row is empty.
  EXPECT_EQ(row(*page, {1, 0})->labelTitle()->text(), "");
  EXPECT_EQ(row(*page, {1, 1})->labelTitle()->text(), "Solo");
  // Languages given as bare strings have no name member, so the language row is empty too.
  EXPECT_EQ(row(*page, {1, 4})->labelTitle()->text(), "");
  // With no summary, the description row keeps only its 25 points of padding and no text line.
  EXPECT_EQ(rowHeight(*page, {3, 0}), 25);
}

TEST_F(GoodsDetail, AMemberOfTheWrongTypeFillsOnlyTheHeaderFromData) {
  // One hour ahead puts the page in pre-sale, which proves that even the countdown comes from the
  // raw data when the model is rejected.
  const auto soon = std::to_string(clock->unixSeconds() + 3600);
  struct Case {
    const char* key;
    kit::Json value;
    const char* nameCn;
  };
  for (const auto& [key, value, nameCn] : {
           // A title of the wrong type empties only the Chinese name. Every other case keeps it.
           Case{"title", {{"zh", "星海"}}, ""},
           Case{"raw_summary", kit::Json::array({"<p>"}), "星海"},
           Case{"languages", "中文", "星海"},
           Case{"dlcs", {{"id", "2"}}, "星海"},
           Case{"parent", "7", "星海"},
       }) {
    SCOPED_TRACE(key);
    auto data = product();
    data[key] = value;
    data["release_date"] = soon;
    auto page = openProduct(data);
    // Any single member of the wrong type leaves no model and no table sections, yet the header is
    // still filled from the raw record.
    EXPECT_FALSE(page->sourceModel());
    EXPECT_EQ(page->tableMain()->numberOfSections(), 0);
    EXPECT_EQ(page->tableMain()->tableHeaderView(), page->headerView());
    const auto& header = *page->headerView();
    EXPECT_EQ(header.labelNameChina()->text(), nameCn);
    EXPECT_EQ(header.labelNameEn()->text(), "Star Sea");
    EXPECT_EQ(header.labelNewPrice()->text(), "¥75");
    EXPECT_EQ(header.labelOldPrice()->text(), "¥100");
    EXPECT_FALSE(header.labelPresell()->isHidden());
    EXPECT_EQ(page->isPresell(), "1");
    EXPECT_EQ(header.imageGame()->lastRequestedUrl(), server.url("/covers/star%20sea.png"));
  }
}

TEST_F(GoodsDetail, AReloadThatGivesNoRecordTakesTheTableAway) {
  auto data = product();
  data["dlcs"] = kit::Json::array({{{"id", "2"}, {"title", "扩展"}}});
  auto page = openProduct(data);
  ASSERT_EQ(page->tableMain()->numberOfSections(), 4);
  ASSERT_EQ(page->dlcs().size(), 1u);

  // An array title makes the reloaded record fail to parse, while the English name stays readable
  // for the header.
  data["title"] = kit::Json::array({"星海 重制版"});
  data["alias_name"] = "Star Sea Remade";
  replyProduct("7", data);
  std::dynamic_pointer_cast<RefreshesData>(page)->refreshData();
  settle();
  EXPECT_FALSE(page->sourceModel());
  EXPECT_EQ(page->tableMain()->numberOfSections(), 0);
  // The reload drops the previous model and DLC list instead of keeping stale rows.
  EXPECT_TRUE(page->dlcs().empty());
  EXPECT_EQ(page->headerView()->labelNameEn()->text(), "Star Sea Remade");

  // Nothing left to share but the link.
  ASSERT_TRUE(driver().tap("navRightButton"));
  settle();
  ASSERT_TRUE(driver().tap("common_share_button3"));
  settle();
  ASSERT_EQ(share().shares().size(), 1u);
  EXPECT_EQ(share().shares()[0].content.title, "");
  EXPECT_EQ(share().shares()[0].content.text, "");
}

TEST_F(GoodsDetail, NoticesShowOnlyWhatTheProductNeeds) {
  auto plain = openProduct(product());
  for (int index = 0; index < 4; ++index) {
    // Notice rows that the product does not need collapse to 0.1 points and are hidden, not
    // removed.
    EXPECT_DOUBLE_EQ(rowHeight(*plain, {0, index}), 0.1) << index;
    EXPECT_TRUE(plain->tableView_cellForRowAtIndexPath(*plain->tableMain(), {0, index})->isHidden()) << index;
  }

  auto data = product("8");
  data["blocked"] = "1";
  data["min_age"] = 18;
  // The parent id is a number here, and the page reports it as the string "7".
  data["parent"] = {{"parent", {{"id", 7}, {"title", "X"}}}};
  auto page = openProduct(data);
  EXPECT_EQ(page->parentID(), "7");

  auto blocked = row(*page, {0, 0});
  EXPECT_EQ(blocked->reuseIdentifier(), "GoodsDetailCell1");
  EXPECT_FALSE(blocked->isHidden());
  EXPECT_FALSE(blocked->labelTitle()->text().empty());
  EXPECT_TRUE(blocked->buttonLook()->isHidden());
  EXPECT_EQ(rowHeight(*page, {0, 0}), 44);
  // The pre-sale notice stays collapsed, because the release is long past.
  EXPECT_DOUBLE_EQ(rowHeight(*page, {0, 1}), 0.1);

  auto age = row(*page, {0, 2});
  EXPECT_EQ(age->reuseIdentifier(), "GoodsDetailCell2");
  EXPECT_EQ(age->labelTitle()->text(), "本游戏仅限18岁玩家购买和使用!");
  EXPECT_EQ(age->imageIcon()->image()->name(), "goodsDetail_warming_1");
  EXPECT_TRUE(age->buttonLook()->isHidden());

  auto base = row(*page, {0, 3});
  EXPECT_EQ(base->reuseIdentifier(), "GoodsDetailCell4");
  EXPECT_EQ(base->labelTitle()->text(), "需要本体游戏X才能使用该拓展包!");
  // Character 6 is the base game's title "X" and is drawn in blue. The character after it, at 7,
  // is back to grey.
  EXPECT_EQ(base->labelTitle()->colorAt(6), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(base->labelTitle()->colorAt(7), kit::Color::rgb(149, 149, 149));
  EXPECT_FALSE(base->buttonLook()->isHidden());
  // The base-game notice is 49 points high, 5 more than the other notices, because it also carries
  // the look button.
  EXPECT_EQ(rowHeight(*page, {0, 3}), 49);
}

TEST_F(GoodsDetail, PreSaleUntilTheReleaseSecond) {
  const std::int64_t now = clock->unixSeconds();
  struct Case {
    kit::Json releaseDate;
    const char* presell;
    const char* countdown;
  };
  for (const auto& [releaseDate, presell, countdown] : {
           // The countdown counts whole days left, rounded down: 1 second shows 0 days, and 36
           // hours (129600 seconds) shows 1 day.
           Case{std::to_string(now + 1), "1", "距离预购结束还有0天!"},
           Case{std::to_string(now + 36 * 3600), "1", "距离预购结束还有1天!"},
           // Past the end of signed 32-bit seconds.
           Case{"4102444800", "1", "距离预购结束还有27806天!"},
           Case{std::to_string(now), "0", nullptr},
           Case{std::to_string(now - 1), "0", nullptr},
           Case{nullptr, "0", nullptr},
           Case{"soon", "0", nullptr},
       }) {
    SCOPED_TRACE(releaseDate.dump());
    auto data = product();
    data["release_date"] = releaseDate;
    auto page = openProduct(data);
    EXPECT_EQ(page->isPresell(), presell);
    EXPECT_EQ(page->headerView()->labelPresell()->isHidden(), countdown == nullptr);
    // Row 1 of section 0 is the pre-sale notice. The cell is fetched straight from the data
    // source, so it is checked even when out of view.
    auto notice = page->tableView_cellForRowAtIndexPath(*page->tableMain(), {0, 1});
    EXPECT_EQ(notice->isHidden(), countdown == nullptr);
    if (countdown) {
      auto& cell = dynamic_cast<GoodsDetailCell&>(*notice);
      EXPECT_EQ(cell.labelTitle()->text(), countdown);
      EXPECT_EQ(cell.imageIcon()->image()->name(), "goodsDetail_warming_2");
      EXPECT_EQ(rowHeight(*page, {0, 1}), 44);
    }
  }
}

TEST_F(GoodsDetail, BaseGameLookOpensTheBaseGamePage) {
  auto data = product("8");
  data["parent"] = {{"parent", {{"id", "7"}, {"title", "星海"}}}};
  auto page = openProduct(data);
  replyProduct("7", product("7"));

  ASSERT_TRUE(driver().tap(row(*page, {0, 3})->buttonLook()));
  settle();
  auto base = topScreen<GoodsDetailViewController>();
  ASSERT_NE(base, page);
  EXPECT_EQ(base->gameId(), "7");
  // Opening the base game loads its record once.
  EXPECT_EQ(server.requestsTo("/products/7.json").size(), 1u);
}

TEST_F(GoodsDetail, BaseGameWithoutAnIdOpensNothing) {
  // Cases: no id, a parent that is not an object, an empty id, and no parent object at all. In
  // each one the notice row still shows, but look opens nothing.
  for (const auto& parent : {kit::Json{{"parent", {{"title", "无名"}}}}, kit::Json{{"parent", "7"}},
                             kit::Json{{"parent", {{"id", ""}, {"title", "空"}}}}, kit::Json::object()}) {
    SCOPED_TRACE(parent.dump());
    auto data = product("8");
    data["parent"] = parent;
    auto page = openProduct(data);
    auto cell = row(*page, {0, 3});
    ASSERT_FALSE(cell->isHidden());
    ASSERT_TRUE(driver().tap(cell->buttonLook()));
    settle();
    EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
    // An empty id would have produced this path, so no request to it shows that no load was
    // attempted.
    EXPECT_TRUE(server.requestsTo("/products/.json").empty());
    // Pops the page, so the next case opens a fresh one from the home tab.
    page->navigationController()->popViewController(false);
    settle();
  }
}

TEST_F(GoodsDetail, WithoutBundlesAndDlcsTheirRowsCollapse) {
  auto page = openProduct(product());
  for (int index = 0; index < 2; ++index) {
    EXPECT_DOUBLE_EQ(rowHeight(*page, {2, index}), 0.1);
    auto cell = row(*page, {2, index});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isHidden());
    // The bundle and DLC rows are hidden, so the driver cannot tap their look buttons.
    EXPECT_FALSE(driver().tap(cell->buttonLook()));
  }
  EXPECT_EQ(driver().navigationStack().back(), "GoodsDetailViewController");
}

TEST_F(GoodsDetail, LoadFailuresShowTheReasonAndKeepThePage) {
  struct Case {
    server::Reply reply;
    const char* shown;
  };
  const Case cases[] = {
      {failReply("Game NotFound"), "未找到该游戏"}, {server::Reply::json({{"status", "fail"}}), "未找到该游戏"},
      {failReply("NotFound"), "未找到该游戏"},      {failReply("notfound"), "notfound"},
      {failReply("服务器维护中"), "服务器维护中"},
  };
  for (const auto& [reply, shown] : cases) {
    SCOPED_TRACE(shown);
    Hud::shared().reset();
    server.on("GET", "/products/9.json").reply(reply);
    auto page = open("9");
    EXPECT_EQ(Hud::shared().history().back(), (Hud::Event{Hud::Kind::Error, shown, true}));
    EXPECT_EQ(topScreen<GoodsDetailViewController>(), page);
    EXPECT_EQ(page->tableMain()->numberOfSections(), 0);
    // A failed load sets no header and no sections, but the page stays and keeps its bottom bar.
    EXPECT_EQ(page->tableMain()->tableHeaderView(), nullptr);
    EXPECT_FALSE(page->footerView()->isHidden());
  }
}

TEST_F(GoodsDetail, SuccessWithoutADictionaryFillsNothing) {
  // An array, a bare string and a reply with no data all succeed at the transport level, yet give
  // the page nothing to build from.
  for (const auto& data : {kit::Json::array({product()}), kit::Json("7"), kit::Json()}) {
    SCOPED_TRACE(data.dump());
    server.on("GET", "/products/9.json").reply(data.is_null() ? successReply() : successReply(data));
    auto page = open("9");
    EXPECT_FALSE(page->sourceModel());
    EXPECT_EQ(page->tableMain()->numberOfSections(), 0);
    EXPECT_EQ(page->tableMain()->tableHeaderView(), nullptr);
  }
}

TEST_F(GoodsDetail, PushRefreshFetchesTheProductAgain) {
  auto page = openProduct(product());
  auto changed = product();
  changed["title"] = "星海 重制版";
  replyProduct("7", changed);
  std::dynamic_pointer_cast<RefreshesData>(page)->refreshData();
  settle();
  // A refresh sends a second request and redraws the header from the new record.
  EXPECT_EQ(server.requestsTo("/products/7.json").size(), 2u);
  EXPECT_EQ(page->headerView()->labelNameChina()->text(), "星海 重制版");
}

TEST_F(GoodsDetail, BarShowsTheCartCountOnEveryAppearance) {
  struct Case {
    std::optional<std::string> count;
    bool hidden;
  };
  // A stored count of "3" shows the badge. "0", an empty string and a missing key hide it. A
  // missing key also leaves the text empty.
  for (const auto& [count, hidden] : {Case{"3", false}, Case{"0", true}, Case{"", true}, Case{std::nullopt, true}}) {
    SCOPED_TRACE(count.value_or("(missing)"));
    if (count) {
      defaults().setString("cartnum", *count);
    } else {
      defaults().remove("cartnum");
    }
    auto page = openProduct(product());
    const auto& badge = *page->footerView()->labelRedDot();
    EXPECT_EQ(badge.text(), count.value_or(""));
    EXPECT_EQ(badge.isHidden(), hidden);
  }
}

TEST_F(GoodsDetail, ShareSendsTitleTextCoverAndProductLink) {
  auto page = openProduct(product("42"));
  ASSERT_TRUE(driver().tap("navRightButton"));
  settle();
  ASSERT_TRUE(driver().tap("common_share_button1"));
  settle();
  ASSERT_EQ(share().shares().size(), 1u);
  const auto& content = share().shares()[0].content;
  // The first share button sends to a WeChat session.
  EXPECT_EQ(share().shares()[0].platform, kit::SharePlatform::WeChatSession);
  EXPECT_EQ(content.title, "星海");
  EXPECT_EQ(content.text, "Explore deep space");
  // The shared link is the product's page path on the server, with no .json suffix.
  EXPECT_EQ(content.url, server.baseUrl() + "/products/42");
  EXPECT_EQ(content.imageUrl, server.url("/covers/star%20sea.png"));
}

TEST_F(GoodsDetail, ShareBeforeALoadSharesEmptyTextsAndTheLink) {
  server.on("GET", "/products/5.json").reply(failReply("NotFound"));
  open("5");
  // Waits for the not-found message to clear before the share button is tapped.
  advance(Hud::displayDuration("未找到该游戏"));
  ASSERT_TRUE(driver().tap("navRightButton"));
  settle();
  ASSERT_TRUE(driver().tap("common_share_button3"));
  settle();
  ASSERT_EQ(share().shares().size(), 1u);
  const auto& content = share().shares()[0].content;
  EXPECT_EQ(content.title, "");
  EXPECT_EQ(content.text, "");
  // With nothing loaded, only the link, built from the requested id, carries content.
  EXPECT_EQ(content.url, server.baseUrl() + "/products/5");
}

}  // namespace
}  // namespace shop::testing
