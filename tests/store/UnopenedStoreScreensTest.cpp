/*
 * Checks screens shown on the home tab of a signed-in app against the loopback server: the
 * category screen shown modally, the news list and its refresh controls, the news detail page with
 * its loading, failure and sharing, and the library screen that leads to coupons and games. SetUp
 * serves one HTML page at /news and stores the news host without its scheme, so the detail tests
 * prove the screen puts http in front itself. openOnHomeTab clears the server's requests and the
 * HUD history after launch, so each test sees only what the screen it shows causes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/image/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/WebView.h"
#include "store/LibraryViewCell.h"
#include "store/LibraryViewController.h"
#include "store/MyCouponViewController.h"
#include "store/MyGamesViewController.h"
#include "store/NewsDetailViewController.h"
#include "store/NewsTableViewCell.h"
#include "store/TabFiveViewController.h"
#include "store/TabTwoViewController.h"
#include "tests/support/SignedInStoreTest.h"

namespace shop::testing {
namespace {

using Hud = kit::ProgressHud;

// Index passed to show(); the tab frame keeps the home tab's stack at 0.
constexpr std::size_t kHomeTab = 0;

class UnopenedStoreScreens : public SignedInStoreTest {
 protected:
  void SetUp() override {
    SignedInStoreTest::SetUp();
    server.on("GET", "/news")
        .reply(server::Reply::text("<html><body><p>新版上线</p></body></html>", "text/html; charset=utf-8"));
    // The news host as a person writes it, without a scheme.
    auto settings = kit::Settings::current();
    settings.newsPageHost = server.url("/news").substr(std::string("http://").size());
    kit::Settings::setCurrent(settings);
  }

  // Launches first, then forgets launch-time requests and HUD events; without this the
  // empty-request check in the refresh test would see the home tab's own loading.
  template <class Screen>
  std::shared_ptr<Screen> openOnHomeTab() {
    launchSignedIn();
    server.clearRequests();
    Hud::shared().reset();
    return show(kHomeTab, std::make_shared<Screen>());
  }
  std::shared_ptr<NewsDetailViewController> openNewsDetail() {
    auto list = openOnHomeTab<TabFiveViewController>();
    // Taps the fifth row. EXPECT rather than ASSERT lets the helper still return whatever screen
    // is on top, and callers check that against null.
    EXPECT_TRUE(driver().tap(list->mainTable()->cellForRowAtIndexPath(kit::IndexPath::forRow(4, 0))));
    settle();
    return topScreen<NewsDetailViewController>();
  }
  kit::Application::StatusBarStyle statusBar() const { return kit::Application::shared()->statusBarStyle(); }
};

TEST_F(UnopenedStoreScreens, CategoryTabLaysOutTwoEqualViewsAndClosesAsAModalScreen) {
  launchSignedIn();
  auto screen = std::make_shared<TabTwoViewController>();
  tabs()->presentViewController(kit::NavigationController::withRoot(screen), true);
  settle();

  EXPECT_EQ(screen->title(), "分类");
  const auto& view = *screen->view();
  EXPECT_EQ(view.backgroundColor(), kit::Color::blue());
  auto first = driver().find("viewFirst");
  auto second = driver().find("viewSecond");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both views are centred vertically: for a view 568 high and a kHeight of 150, top is 284 - 75 =
  // 209. Across the 320 width they sit at 10 and 165, each 145 wide, leaving a 10-point gap
  // between them.
  const double top = view.frame().height() / 2 - TabTwoViewController::kHeight / 2;
  EXPECT_EQ(first->frame(), kit::Rect(10, top, 145, 150));
  EXPECT_EQ(second->frame(), kit::Rect(165, top, 145, 150));
  EXPECT_EQ(first->backgroundColor(), kit::Color::black());
  EXPECT_EQ(second->backgroundColor(), kit::Color::lightGray());

  // The left bar action dismisses the whole presented navigation stack, so nothing is left
  // presented on the tab frame.
  screen->setNavLeftAction();
  settle();
  EXPECT_EQ(tabs()->presentedViewController(), nullptr);
}

TEST_F(UnopenedStoreScreens, NewsListShowsTwentyThreeEmptyRowsUnderTheThemeBar) {
  auto list = openOnHomeTab<TabFiveViewController>();
  EXPECT_EQ(list->title(), "资讯公告");
  EXPECT_EQ(list->view()->backgroundColor(), kit::Color::rgb(236, 236, 236));
  auto& table = *list->mainTable();
  // The table is the screen height less 113, which is 455, the same height the detail test looks
  // for in the log.
  EXPECT_EQ(table.frame(), kit::Rect(0, 0, 320, 568 - 113));
  EXPECT_EQ(table.numberOfRowsInSection(0), 23);
  // Row 22 is the last of the 23 rows; every row is 34 high.
  EXPECT_EQ(table.rectForRowAtIndexPath(kit::IndexPath::forRow(22, 0)).height(), 34);
  EXPECT_NE(std::dynamic_pointer_cast<NewsTableViewCell>(table.cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))),
            nullptr);
  EXPECT_FALSE(tabs()->isHide());
  const auto& bar = list->navigationController()->navigationBar();
  ASSERT_NE(bar.backgroundImage(), nullptr);
  // The bar's background is an image, so its colour is checked by sampling the pixel at (0, 0).
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(bar.shadowImage(), nullptr);
  EXPECT_EQ(bar.titleTextAttributes().color, kit::Color::white());
  EXPECT_EQ(bar.titleTextAttributes().font, kit::Font::system(16));
}

// Both refresh paths only wait kRefreshDelay. The pull leaves pageMain at 1 and loading more
// raises it to 2, while the row count, the empty source and the empty request log stay the same.
TEST_F(UnopenedStoreScreens, NewsListRefreshControlsShowLoadingForASecondAndChangeNothing) {
  auto list = openOnHomeTab<TabFiveViewController>();
  const auto& table = list->mainTable();
  ASSERT_TRUE(driver().pull(table));
  EXPECT_EQ(driver().hud().text(), "加载中...");
  EXPECT_TRUE(driver().hud().isBlocking());
  advance(TabFiveViewController::kRefreshDelay);
  EXPECT_FALSE(driver().hud().isVisible());
  EXPECT_FALSE(table->refreshHeader()->isRefreshing());
  EXPECT_EQ(list->pageMain(), 1);

  ASSERT_TRUE(driver().loadMore(table));
  advance(TabFiveViewController::kRefreshDelay);
  EXPECT_FALSE(table->refreshFooter()->isRefreshing());
  EXPECT_EQ(list->pageMain(), 2);
  EXPECT_EQ(table->numberOfRowsInSection(0), 23);
  EXPECT_TRUE(list->arraySource().empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(UnopenedStoreScreens, ANewsRowOpensTheNewsPageFromTheHostBehindHttp) {
  auto detail = openNewsDetail();
  ASSERT_NE(detail, nullptr);
  // Once the detail is pushed, the list is no longer the top screen.
  EXPECT_FALSE(topScreen<TabFiveViewController>());
  EXPECT_EQ(detail->title(), "资讯详情");
  EXPECT_EQ(detail->webView()->url(), server.url("/news"));
  EXPECT_EQ(detail->webView()->pageText(), "新版上线");
  EXPECT_EQ(detail->webView()->frame(), kit::Rect(0, 0, 320, 504));
  EXPECT_EQ(server.requestsTo("/news").size(), 1u);
  // The page load shows one progress event and then a dismissal, with nothing else in between.
  EXPECT_EQ(Hud::shared().history(),
            (std::vector<Hud::Event>{{Hud::Kind::Progress, "正在加载", true}, {Hud::Kind::Dismissed, "", false}}));
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(statusBar(), kit::Application::StatusBarStyle::Dark);
  const auto& bar = detail->navigationController()->navigationBar();
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(236, 236, 236));
  EXPECT_EQ(bar.shadowImage()->pixel(0, 0), kit::Color::rgb(222, 230, 235));
  EXPECT_EQ(bar.titleTextAttributes().color, kit::Color::black());
  EXPECT_EQ(bar.titleTextAttributes().font, kit::Font::system(15));
  // Checks the log for a frame 320 by 455, the same height as the news list's table.
  const auto lines = logLines();
  EXPECT_TRUE(std::ranges::any_of(
      lines, [](const std::string& line) { return line.find("frame = (0 0; 320 455)") != std::string::npos; }));

  // Going back restores the light status bar and the tab bar, which the detail had dark and
  // hidden.
  detail->setNavLeftAction();
  settle();
  EXPECT_EQ(statusBar(), kit::Application::StatusBarStyle::Light);
  EXPECT_NE(topScreen<TabFiveViewController>(), nullptr);
  EXPECT_FALSE(tabs()->isHide());
}

TEST_F(UnopenedStoreScreens, ASchemeFurtherInTheNewsHostStillGetsHttpInFront) {
  auto settings = kit::Settings::current();
  settings.newsPageHost += "?back=http://shop.test";
  kit::Settings::setCurrent(settings);
  auto detail = openNewsDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->webView()->url(), server.url("/news?back=http://shop.test"));
  EXPECT_EQ(detail->webView()->pageText(), "新版上线");
  const auto requests = server.requestsTo("/news");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("back"), "http://shop.test");
}

TEST_F(UnopenedStoreScreens, ANewsPageThatFailsToLoadSaysSo) {
  // Replaces SetUp's reply for /news with a dropped connection, so the page load fails.
  server.on("GET", "/news").drop();
  auto detail = openNewsDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(Hud::shared().history().back(), (Hud::Event{Hud::Kind::Error, "加载失败", true}));
}

TEST_F(UnopenedStoreScreens, TheNewsDetailSharesItsPage) {
  auto detail = openNewsDetail();
  ASSERT_NE(detail, nullptr);
  // Opens the share panel from the right bar button, then picks its first share target. The
  // scripted share client records one share, whose link and image URL are both the page URL.
  ASSERT_TRUE(driver().tap("navRightButton"));
  settle();
  ASSERT_TRUE(driver().tap("common_share_button1"));
  settle();
  ASSERT_EQ(share().shares().size(), 1u);
  const auto& content = share().shares()[0].content;
  EXPECT_EQ(content.title, "咨询公告");
  EXPECT_EQ(content.text, "内容");
  EXPECT_EQ(content.url, server.url("/news"));
  EXPECT_EQ(content.imageUrl, server.url("/news"));
}

TEST_F(UnopenedStoreScreens, LibraryShowsTwoFixedRowsLeadingToCouponsAndGames) {
  // The extra settle lets the library finish any work it queues after being shown, before its
  // title and table are read.
  auto library = openOnHomeTab<LibraryViewController>();
  settle();
  EXPECT_EQ(library->title(), "库");
  EXPECT_TRUE(tabs()->isHide());
  auto& table = *library->mainTable();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2);
  struct Row {
    std::string title;
    kit::Color colour;
  };
  // Expected title and background colour for each of the two fixed rows, in row order.
  const Row rows[] = {{"我的优惠券(6张)", kit::Color::rgb(249, 145, 45)},
                      {"我的游戏(317款)", kit::Color::rgb(84, 187, 157)}};
  for (int row = 0; row < 2; ++row) {
    auto cell = std::dynamic_pointer_cast<LibraryViewCell>(table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table.rectForRowAtIndexPath(kit::IndexPath::forRow(row, 0)).height(), 47);
    EXPECT_EQ(cell->labelTitle()->text(), rows[row].title);
    EXPECT_EQ(cell->viewBackground()->backgroundColor(), rows[row].colour);
    EXPECT_EQ(cell->selectionStyle(), kit::CellSelectionStyle::None);
  }

  // Under the home tab's see-through bar, which the library keeps, its table starts below the bar.
  ASSERT_TRUE(library->navigationController()->navigationBar().isTranslucent());
  // The inset is checked just after the tap, before settle pushes the coupon screen. Converting to
  // a null view gives window coordinates, so the first cell's top sits right under the 64-point
  // inset.
  auto coupons = table.cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
  ASSERT_TRUE(driver().tap(coupons));
  EXPECT_EQ(table.contentInset().top, 64);
  EXPECT_EQ(coupons->convertRectTo(coupons->bounds(), nullptr).minY(), 64);
  settle();
  ASSERT_NE(topScreen<MyCouponViewController>(), nullptr);
  topScreen<MyCouponViewController>()->setNavLeftAction();
  settle();
  // Back on the library, the second row opens the games screen.
  ASSERT_TRUE(driver().tap(library->mainTable()->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 0))));
  settle();
  EXPECT_NE(topScreen<MyGamesViewController>(), nullptr);
}

}  // namespace
}  // namespace shop::testing
