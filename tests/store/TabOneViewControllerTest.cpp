/*
 * Covers the home tab at 320 by 568: its layout, and the store request that must succeed before
 * the product grid loads. It also covers the banner pager with its dots, the sorted grid with
 * pull-down and load-more paging, and navigation from banners, tiles and the search field. Tests
 * launch through HomePageFixture with scripted store and product replies. Several hold a reply to
 * prove that a newer refresh, sort or pull-down wins over a request still in flight. pageNum is
 * the next page to ask for. The last tests check the tab bar's cart badge, built from the stored
 * cart count.
 */
#include "store/TabOneViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "services/LocalStoreKeys.h"
#include "store/GoodsDetailViewController.h"
#include "store/HomePageViewCell.h"
#include "store/SearchDetailViewController.h"
#include "tests/store/HomePageFixture.h"
#include "ui/ICPageControl.h"

namespace shop::testing {
namespace {

using HomeTab = HomePageFixture;

// Collects only the ImageView children of the banner scroll view, in subview order, and skips any
// other child.
std::vector<std::shared_ptr<kit::ImageView>> bannerImages(TabOneViewController& home) {
  std::vector<std::shared_ptr<kit::ImageView>> images;
  for (const auto& child : home.scrollBanner()->subviews()) {
    if (auto image = std::dynamic_pointer_cast<kit::ImageView>(child)) images.push_back(std::move(image));
  }
  return images;
}

// The index of the dot shown as current, if any.
std::optional<std::size_t> currentDot(const ICPageControl& dots) {
  for (std::size_t i = 0; i < dots.array().size(); ++i) {
    if (dots.array()[i]->backgroundColor() == dots.current()) return i;
  }
  return std::nullopt;
}

// The grid starts at 233, 7 points above the sort bar's bottom at 240, so it must lie behind the
// bar. Two items of 152.5 plus the 5-point side insets leave 5 points between them across 320.
TEST_F(HomeTab, BuildsTheWorkedExampleGeometryAt320By568) {
  auto home = launchHome(banners({}), games(1, 2));

  EXPECT_EQ(home->scrollBanner()->frame(), kit::Rect(0, 0, 320, 190));
  EXPECT_EQ(home->scrollSort()->frame(), kit::Rect(0, 190, 320, 50));
  EXPECT_EQ(home->collectionMenu()->frame(), kit::Rect(0, 233, 320, 286));
  const auto& layout = *home->collectionMenu()->collectionViewLayout();
  EXPECT_EQ(layout.itemSize(), kit::Size(152.5, 110));
  EXPECT_EQ(layout.sectionInset(), (kit::EdgeInsets{12, 5, 0, 5}));
  EXPECT_EQ(home->fieldSearch()->frame(), kit::Rect(-20, 0, 240, 25));
  EXPECT_EQ(home->fieldSearch()->placeholder(), "请输入游戏名称");
  EXPECT_EQ(home->fieldSearch()->returnKeyType(), kit::ReturnKeyType::Search);
  for (int tag = 0; tag < 4; ++tag) {
    // The four sort buttons are 80 apart but 81 wide, so each overlaps the next by one point. The
    // content size equals the bar, so the bar has nothing to scroll.
    EXPECT_EQ(sortButton(tag)->frame(), kit::Rect(tag * 80, 0, 81, 50)) << tag;
  }
  EXPECT_EQ(sortButton(2)->backgroundImage(kit::ControlState::Normal)->name(), "homepage_sort3_select");
  EXPECT_EQ(sortButton(2)->backgroundImage(kit::ControlState::Selected)->name(), "homepage_sort3");
  EXPECT_EQ(home->scrollSort()->contentSize(), kit::Size(320, 50));
  EXPECT_EQ(home->view()->subviews().front(), home->collectionMenu()) << "the grid lies behind the sort bar";
  EXPECT_TRUE(home->navigationItem().leftItems().empty());
  EXPECT_TRUE(home->navigationItem().rightItems().empty());
}

// While the store request fails, a full-screen refresh button covers the tab, search is hidden, no
// sort is selected and no product page is asked. Tapping the button asks for the store again; on
// success the button is removed and page 1 of the latest sort loads.
TEST_F(HomeTab, UntilTheStoreAnswersOnlyTheRefreshButtonCanBeUsed) {
  server.on("GET", "/store.json").reply(failReply("服务器繁忙"));
  launch();
  auto screen = home();

  ASSERT_NE(screen->buttonRefresh(), nullptr);
  EXPECT_EQ(screen->buttonRefresh()->frame(), kit::Rect(0, 0, 320, 519));
  EXPECT_EQ(screen->buttonRefresh()->currentTitle(), "暂无数据,点击刷新");
  EXPECT_TRUE(screen->fieldSearch()->isHidden());
  EXPECT_EQ(selectedSorts(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(server.requestsTo("/products.json").empty());
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "服务器繁忙"}));
  EXPECT_TRUE(driver().hud().isBlocking());

  // Waits out the failure HUD's display duration before tapping.
  advance(kit::ProgressHud::displayDuration("服务器繁忙"));
  replyStore(banners({}));
  replyGames("latest", 1, games(1, 3));
  ASSERT_TRUE(driver().tap(screen->buttonRefresh()));
  settle();

  EXPECT_EQ(server.requestsTo("/store.json").size(), 2u);
  EXPECT_EQ(pagesAsked("/products.json", "type"), std::vector<std::string>{"latest/1"});
  EXPECT_EQ(screen->buttonRefresh(), nullptr);
  EXPECT_FALSE(driver().find("暂无数据,点击刷新"));
  EXPECT_FALSE(screen->fieldSearch()->isHidden());
  EXPECT_EQ(selectedSorts(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(shownIds(screen->arraySource()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(screen->collectionMenu()->visibleCells().size(), 3u);
  EXPECT_EQ(screen->pageNum(), 2);
}

// With zero banners the dots are 8 wide and centred: 160 - 8 / 2 gives x 156. Their y of 174
// matches the three-banner case.
TEST_F(HomeTab, ZeroBannersLeaveEightPointDotsCentredAndStillLoadTheGrid) {
  auto home = launchHome(banners({}), games(1, 2));

  EXPECT_TRUE(bannerImages(*home).empty());
  EXPECT_EQ(home->pageControl()->frame(), kit::Rect(156, 174, 8, 8));
  EXPECT_TRUE(home->pageControl()->array().empty());
  EXPECT_EQ(home->arraySource().size(), 2u);
}

// A focus_recs value that is not a list gives no banners and leaves the dots full width, yet
// counts as a store success, so the grid still loads and no refresh button appears.
TEST_F(HomeTab, StoreDataWithoutABannerListKeepsTheDotsAndLoadsTheGrid) {
  server.on("GET", "/store.json").reply(successReply(kit::Json{{"focus_recs", "none"}}));
  replyGames("latest", 1, games(1, 2));
  launch();

  EXPECT_EQ(home()->pageControl()->frame(), kit::Rect(0, 174, 320, 8));
  EXPECT_TRUE(home()->arrayImageBanner().empty());
  EXPECT_EQ(home()->arraySource().size(), 2u);
  EXPECT_EQ(home()->buttonRefresh(), nullptr);
}

// Three banners sit 320 apart, with content width 960, and each image URL gets the resize and
// quality query appended. The dots are 56 wide, and 160 - 56 / 2 gives x 132. Scrolling to 640
// makes dot 2 current, and scrolling the grid leaves it there.
TEST_F(HomeTab, ThreeBannersPageWithTheirDots) {
  auto home = launchHome(banners({"a", "b", "c"}), games(1, 6));

  const auto images = bannerImages(*home);
  ASSERT_EQ(images.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i]->frame(), kit::Rect(i * 320, 0, 320, 190));
    EXPECT_EQ(images[i]->lastRequestedUrl(),
              server.url("/banners/" + std::to_string(i) + ".jpg") + "?imageView2/2/w/640/q/85");
  }
  EXPECT_EQ(home->scrollBanner()->contentSize(), kit::Size(960, 190));
  EXPECT_EQ(home->pageControl()->frame(), kit::Rect(132, 174, 56, 8));
  ASSERT_EQ(home->pageControl()->array().size(), 3u);
  EXPECT_EQ(currentDot(*home->pageControl()), 0u);

  ASSERT_TRUE(driver().scroll(home->scrollBanner(), 640, 0));
  EXPECT_EQ(home->scrollBanner()->contentOffset().x, 640);
  EXPECT_EQ(currentDot(*home->pageControl()), 2u);

  ASSERT_TRUE(driver().scroll(home->collectionMenu(), 0, 100));
  EXPECT_EQ(currentDot(*home->pageControl()), 2u) << "the grid's scrolling leaves the dots";
}

// An empty page 2 marks the footer as out of data, yet pageNum still moves to 3. While the mark is
// set, load-more asks nothing. A pull-down asks page 1 again, clears the mark and sets pageNum
// back to 2.
TEST_F(HomeTab, EmptyLoadMorePageShowsNoMoreAndStillAdvancesThePage) {
  auto home = launchHome(banners({}), games(1, 4));
  replyGames("latest", 2, kit::Json::array());
  const auto& footer = home->collectionMenu()->refreshFooter();

  ASSERT_TRUE(driver().loadMore(home->collectionMenu()));
  settle();
  EXPECT_TRUE(footer->hasNoMoreData());
  EXPECT_EQ(footer->titleLabel()->text(), "没有更多了");
  EXPECT_EQ(home->pageNum(), 3);
  EXPECT_EQ(home->arraySource().size(), 4u);

  driver().loadMore(home->collectionMenu());
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type"), (std::vector<std::string>{"latest/1", "latest/2"}))
      << "no page is asked for while there is no more";

  ASSERT_TRUE(driver().pull(home->collectionMenu()));
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type").back(), "latest/1");
  EXPECT_FALSE(footer->hasNoMoreData());
  EXPECT_EQ(home->pageNum(), 2);
}

// Page 2 is appended after page 1's games, and the footer stops refreshing.
TEST_F(HomeTab, LoadMoreAppendsTheNextPage) {
  auto home = launchHome(banners({}), games(1, 2));
  replyGames("latest", 2, games(3, 2));

  driver().loadMore(home->collectionMenu());
  settle();
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(home->pageNum(), 3);
  EXPECT_FALSE(home->collectionMenu()->refreshFooter()->isRefreshing());
}

// A failed pull-down keeps the shown games but leaves pageNum at 1, so the next load-more asks for
// page 1 rather than page 2.
TEST_F(HomeTab, FailedRefreshKeepsTheListAndLeavesPageOneForTheNextLoadMore) {
  auto home = launchHome(banners({}), games(1, 2));
  server.on("GET", "/products.json").whereQuery("page", "1").reply(failReply("列表出错"));

  driver().pull(home->collectionMenu());
  settle();
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(home->pageNum(), 1);
  EXPECT_EQ(hudTexts().back(), "列表出错");
  EXPECT_FALSE(home->collectionMenu()->refreshHeader()->isRefreshing());

  advance(kit::ProgressHud::displayDuration("列表出错"));
  driver().loadMore(home->collectionMenu());
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type").back(), "latest/1");
}

// Tapping sort 2 switches viewType and the selection at once, but keeps the old tiles until the
// held onsale page arrives and replaces them.
TEST_F(HomeTab, SwitchingSortsKeepsTheOldTilesUntilTheNewPageArrives) {
  auto home = launchHome(banners({}), games(1, 2));
  auto onSale = server.on("GET", "/products.json").whereQuery("type", "onsale").hold(successReply(games(50, 3)));

  ASSERT_TRUE(driver().tap(sortButton(2)));
  ASSERT_TRUE(driver().runUntil([&] { return onSale.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  // Runs the tap's queued work while the onsale reply is still held.
  loop->runPending();
  EXPECT_EQ(home->viewType(), "onsale");
  EXPECT_EQ(selectedSorts(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(home->collectionMenu()->visibleCells().size(), 2u);

  onSale.release();
  settle();
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"50", "51", "52"}));
  EXPECT_EQ(home->collectionMenu()->visibleCells().size(), 3u);
  EXPECT_EQ(pagesAsked("/products.json", "type").back(), "onsale/1");
}

// Sort 1's page is held when sort 3 is chosen. Sort 3's reply shows first, and the later sort 1
// reply is dropped, leaving viewType top and pageNum 2.
TEST_F(HomeTab, AnotherSortChosenDuringARefreshIsAskedForAndTheEarlierReplyDropped) {
  auto home = launchHome(banners({}), games(1, 2));
  auto rec = server.on("GET", "/products.json").whereQuery("type", "rec").hold(successReply(games(20, 2)));
  replyGames("top", 1, games(30, 1));

  driver().tap(sortButton(1));
  ASSERT_TRUE(driver().runUntil([&] { return rec.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  driver().tap(sortButton(3));
  ASSERT_TRUE(loop->runUntil([&] { return home->arraySource().size() == 1; }));
  EXPECT_EQ(shownIds(home->arraySource()), std::vector<std::string>{"30"});

  rec.release();
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type"), (std::vector<std::string>{"latest/1", "rec/1", "top/1"}));
  EXPECT_EQ(shownIds(home->arraySource()), std::vector<std::string>{"30"}) << "the reply for rec is dropped";
  EXPECT_EQ(home->viewType(), "top");
  EXPECT_EQ(home->pageNum(), 2);
  EXPECT_FALSE(home->collectionMenu()->refreshHeader()->isRefreshing());
}

// During a held pull-down, a load-more neither starts the footer nor asks for page 2. After page 1
// arrives, it is shown once, and only the following load-more appends page 2.
TEST_F(HomeTab, LoadMoreDuringAPullDownAsksNothingAndPageOneIsShownOnce) {
  auto home = launchHome(banners({}), games(1, 2));
  auto again = server.on("GET", "/products.json").whereQuery("page", "1").hold(successReply(games(1, 2)));
  replyGames("latest", 2, games(3, 2));

  ASSERT_TRUE(driver().pull(home->collectionMenu()));
  ASSERT_TRUE(loop->runUntil([&] { return again.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  ASSERT_TRUE(driver().loadMore(home->collectionMenu()));
  EXPECT_FALSE(home->collectionMenu()->refreshFooter()->isRefreshing());
  again.release();
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type"), (std::vector<std::string>{"latest/1", "latest/1"}));
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(home->pageNum(), 2);

  ASSERT_TRUE(driver().loadMore(home->collectionMenu()));
  settle();
  EXPECT_EQ(shownIds(home->arraySource()), (std::vector<std::string>{"1", "2", "3", "4"}));
}

// A held page-2 load-more is overtaken by a pull-down. When page 2 finally arrives, it is not
// appended, so only the pull-down's game remains and the footer stops refreshing.
TEST_F(HomeTab, ALoadMoreOvertakenByAPullDownIsDropped) {
  auto home = launchHome(banners({}), games(1, 2));
  auto next = server.on("GET", "/products.json").whereQuery("page", "2").hold(successReply(games(3, 2)));
  ASSERT_TRUE(driver().loadMore(home->collectionMenu()));
  ASSERT_TRUE(loop->runUntil([&] { return next.waitUntilHeld(1, std::chrono::milliseconds(0)); }));

  replyGames("latest", 1, games(10, 1));
  ASSERT_TRUE(driver().pull(home->collectionMenu()));
  ASSERT_TRUE(loop->runUntil([&] { return home->arraySource().size() == 1; }));
  next.release();
  settle();
  EXPECT_EQ(shownIds(home->arraySource()), std::vector<std::string>{"10"});
  EXPECT_EQ(home->pageNum(), 2);
  EXPECT_FALSE(home->collectionMenu()->refreshFooter()->isRefreshing());
}

// Tapping the sort that is already selected asks its page 1 again and replaces the list.
TEST_F(HomeTab, TappingTheChosenSortAgainRefreshes) {
  auto home = launchHome(banners({}), games(1, 2));
  replyGames("latest", 1, games(5, 1));

  driver().tap(sortButton(0));
  settle();
  EXPECT_EQ(pagesAsked("/products.json", "type"), (std::vector<std::string>{"latest/1", "latest/1"}));
  EXPECT_EQ(shownIds(home->arraySource()), std::vector<std::string>{"5"});
}

// Only a link whose path is /products/ followed by digits opens a product, with those digits as
// its id. Other full URLs go to the application's opened URLs, and a bare 77 does neither.
TEST_F(HomeTab, BannerLinksOpenAProductOrGoOutside) {
  struct Case {
    std::string link;
    std::optional<std::string> product;
    bool outside;
  };
  const Case cases[] = {
      {"https://shop.example/products/77", "77", false},
      {"https://shop.example/products/7a", std::nullopt, true},
      {"https://shop.example/goods/77", std::nullopt, true},
      {"77", std::nullopt, false},
  };
  std::vector<std::string> links;
  for (const auto& c : cases) links.push_back(c.link);
  auto home = launchHome(banners(links), games(1, 1));

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [link, product, outside] = cases[i];
    // Sets the pager to page i before tapping that banner's image.
    home->scrollBanner()->setContentOffset({i * 320.0, 0});
    // Counts the opened URLs before the tap, so each case checks only its own.
    const auto opened = kit::Application::shared()->openedUrls().size();
    ASSERT_TRUE(driver().tap(bannerImages(*home).at(i))) << link;
    settle();
    auto detail = topScreen<GoodsDetailViewController>();
    EXPECT_EQ(detail ? std::optional(detail->gameId()) : std::nullopt, product) << link;
    EXPECT_EQ(kit::Application::shared()->openedUrls().size(), opened + (outside ? 1 : 0)) << link;
    if (outside) {
      EXPECT_EQ(kit::Application::shared()->openedUrls().back(), link);
    }
    if (detail) detail->navigationController()->popViewController(false);
    advance(5);  // past whatever the product page's request left on the HUD
  }
}

// A banner entry with only an img key does nothing when tapped.
TEST_F(HomeTab, BannerWithoutALinkDoesNothing) {
  auto home = launchHome(kit::Json::array({{{"img", server.url("/banners/0.jpg")}}}), games(1, 1));

  ASSERT_TRUE(driver().tap(bannerImages(*home).at(0)));
  settle();
  EXPECT_NE(topScreen<TabOneViewController>(), nullptr);
  EXPECT_TRUE(kit::Application::shared()->openedUrls().empty());
}

// Ids start at 41, so the tile at item 1 is game 42. Its discount text has only a trailing space.
TEST_F(HomeTab, TappingATileCoverOpensThatProduct) {
  auto home = launchHome(banners({}), games(41, 2));
  auto cell = std::dynamic_pointer_cast<HomePageViewCell>(
      home->collectionMenu()->cellForItemAtIndexPath(kit::IndexPath::forItem(1, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->labelNewPrice()->text(), "¥75");
  EXPECT_EQ(cell->labelDiscount()->text(), "25%OFF ");

  ASSERT_TRUE(driver().tap(cell->imageGoods()));
  settle();
  auto detail = topScreen<GoodsDetailViewController>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->gameId(), "42");
  EXPECT_EQ(driver().navigationStack(),
            (std::vector<std::string>{"TabOneViewController", "GoodsDetailViewController"}));
}

// Return opens the results with strSearch set to the typed text, leaves the text in the home field
// and ends its editing. Only page 1 is asked.
TEST_F(HomeTab, SearchReturnOpensTheResultsForTheTypedText) {
  auto home = launchHome(banners({}), games(1, 1));
  replySearch("仙剑", 1, games(7, 1));

  ASSERT_TRUE(driver().type(home->fieldSearch(), "仙剑"));
  ASSERT_TRUE(driver().pressReturn());
  settle();
  auto search = topScreen<SearchDetailViewController>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->strSearch(), "仙剑");
  EXPECT_EQ(home->fieldSearch()->text(), "仙剑");
  EXPECT_FALSE(home->fieldSearch()->isFirstResponder());
  EXPECT_EQ(pagesAsked("/store/search.json", "q"), std::vector<std::string>{"仙剑/1"});
}

// The stored count becomes the badge text. Only a non-zero count shows the badge; 0, an empty
// string or a missing key hide it. The badge is 15 points square with radius 7.5, so it is drawn
// as a circle on the tab bar view.
TEST_F(HomeTab, CartBadgeFollowsTheStoredCount) {
  struct Case {
    std::optional<std::string> cartNum;
    bool shown;
  };
  const Case cases[] = {{"3", true}, {"0", false}, {"", false}, {std::nullopt, false}};
  for (const auto& [cartNum, shown] : cases) {
    // Sets or removes the key and synchronises before relaunch, so the relaunched app reads the
    // new value.
    if (cartNum) defaults().setString(local_store::kCartNum, *cartNum);
    if (!cartNum) defaults().remove(local_store::kCartNum);
    defaults().synchronize();
    replyStore(banners({}));
    replyGames("latest", 1, games(1, 1));
    relaunch();

    const auto& badge = appDelegate().labelRedDot();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->superview(), tabs()->tabBarView()) << cartNum.value_or("(none)");
    EXPECT_EQ(badge->frame(), kit::Rect(124, 3, 15, 15));
    EXPECT_EQ(badge->layer().cornerRadius, 7.5);
    EXPECT_EQ(badge->text(), cartNum.value_or("")) << cartNum.value_or("(none)");
    EXPECT_EQ(badge->isHidden(), !shown) << cartNum.value_or("(none)");
  }
}

// With a stored user signed in, launch still asks for the store and page 1 only once, and the tab
// bar holds exactly one badge label, the delegate's own.
TEST_F(HomeTab, LaunchWithAStoredUserAsksForTheStoreOnceAndMakesOneBadge) {
  signInStoredUser();
  defaults().setString(local_store::kCartNum, "2");
  defaults().synchronize();
  launchHome(banners({}), games(1, 1));

  EXPECT_EQ(server.requestsTo("/store.json").size(), 1u);
  EXPECT_EQ(pagesAsked("/products.json", "type"), std::vector<std::string>{"latest/1"});
  const auto badges = tabs()->tabBarView()->allOfType<kit::Label>();
  EXPECT_EQ(std::ranges::count(badges, appDelegate().labelRedDot()), 1);
  EXPECT_EQ(std::ranges::count_if(badges, [](const auto& label) { return label->identifier() == "labelRedDot"; }), 1);
  EXPECT_EQ(appDelegate().labelRedDot()->text(), "2");
}

// Returning to tab 0 after the bar was hidden on tab 3 shows the bar again and sends no new
// request.
TEST_F(HomeTab, ComingBackFromAnotherTabShowsTheBarAndAsksForNothing) {
  launchHome(banners({}), games(1, 1));
  ASSERT_TRUE(tapTab(3));
  tabs()->hideTabBar(true);
  advance(0.2);
  const auto asked = server.requests().size();

  tabs()->selectViewControllerAtIndex(0);
  advance(0.2);
  EXPECT_FALSE(tabs()->isHide());
  EXPECT_EQ(server.requests().size(), asked);
}

}  // namespace
}  // namespace shop::testing
