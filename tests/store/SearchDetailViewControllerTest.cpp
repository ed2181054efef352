/*
 * Exercises the search results screen reached from the home tab's search field. Each test scripts
 * page replies per query text, then calls search to type into the home field and press return, and
 * inspects the pushed SearchDetailViewController. pageNum is the next page to ask for, so it reads
 * 2 once page 1 is shown. The checks cover counting, load-more asking again even after an empty
 * page, and a new search replacing the list and dropping replies still in flight. They also cover
 * opening a product and coming back.
 */
#include "store/SearchDetailViewController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "frame/ICTabBarController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "store/GoodsDetailViewController.h"
#include "store/HomePageViewCell.h"
#include "tests/store/HomePageFixture.h"

namespace shop::testing {
namespace {

class SearchResults : public HomePageFixture {
 protected:
  // From the home tab: the text typed into its field and the return key pressed.
  std::shared_ptr<SearchDetailViewController> search(const std::string& text) {
    // The home launch is answered with no banners and one game, so the search field is ready; its
    // requests go to other paths and do not affect the search counts.
    launchHome(banners({}), games(1, 1));
    driver().type(home()->fieldSearch(), text);
    driver().pressReturn();
    settle();
    // Null if pressing return did not push the results screen.
    return topScreen<SearchDetailViewController>();
  }

  // Game ids in list order, with an empty string for a game without an id.
  std::vector<std::string> ids(const SearchDetailViewController& screen) {
    std::vector<std::string> shown;
    for (const auto& game : screen.arraySource()) shown.push_back(game.id.value_or(""));
    return shown;
  }
};

TEST_F(SearchResults, OpensWithThePageOneResultsAndTheirCount) {
  replySearch("仙剑", 1, games(100, 20));
  auto screen = search("仙剑");
  ASSERT_NE(screen, nullptr);

  // pagesAsked pairs each search request's q with its page, so the first request is page 1 of the
  // typed text.
  EXPECT_EQ(pagesAsked("/store/search.json", "q"), std::vector<std::string>{"仙剑/1"});
  // The title counts the games held, and pageNum already points at page 2.
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏20款");
  EXPECT_EQ(screen->pageNum(), 2);
  EXPECT_EQ(screen->arraySource().size(), 20u);
  EXPECT_EQ(screen->fieldSearch()->text(), "仙剑");
  EXPECT_FALSE(screen->fieldSearch()->isHidden());
  // Frames on the 320-wide window: the grid starts at 34, below the title label.
  EXPECT_EQ(screen->labelTitle()->frame(), kit::Rect(7, 7, 306, 20));
  EXPECT_EQ(screen->collectionMenu()->frame(), kit::Rect(0, 34, 320, 470));
  EXPECT_EQ(screen->collectionMenu()->collectionViewLayout()->itemSize(), kit::Size(152.5, 110));
  EXPECT_EQ(screen->collectionMenu()->collectionViewLayout()->sectionInset(), (kit::EdgeInsets{5, 5, 0, 5}));
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_FALSE(screen->navigationController()->navigationBar().isTranslucent());
}

// Page 3 comes back empty. The count stays 40, pageNum still moves to 4, and the footer is not
// marked as out of data, so the next load-more asks for page 4.
TEST_F(SearchResults, LoadMoreAppendsPagesAndNeverRunsOut) {
  replySearch("仙剑", 1, games(100, 20));
  replySearch("仙剑", 2, games(120, 20));
  replySearch("仙剑", 3, kit::Json::array());
  auto screen = search("仙剑");

  driver().loadMore(screen->collectionMenu());
  settle();
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏40款");
  EXPECT_EQ(screen->pageNum(), 3);
  // Index 20 is the first game of page 2.
  EXPECT_EQ(ids(*screen).at(20), "120");

  driver().loadMore(screen->collectionMenu());
  settle();
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏40款");
  EXPECT_EQ(screen->pageNum(), 4);
  const auto& footer = screen->collectionMenu()->refreshFooter();
  EXPECT_FALSE(footer->hasNoMoreData());
  EXPECT_FALSE(footer->isRefreshing());

  driver().loadMore(screen->collectionMenu());
  settle();
  EXPECT_EQ(pagesAsked("/store/search.json", "q"), (std::vector<std::string>{"仙剑/1", "仙剑/2", "仙剑/3", "仙剑/4"}));
}

// Return on the results screen asks page 1 of the new text and replaces the 20 games with 3.
// pageNum resets to 2, and the field loses focus.
TEST_F(SearchResults, ReturnAfterEditingReplacesTheListWithTheNewTextsFirstPage) {
  replySearch("仙剑", 1, games(100, 20));
  replySearch("轩辕", 1, games(300, 3));
  auto screen = search("仙剑");

  screen->fieldSearch()->setText("");
  ASSERT_TRUE(driver().type(screen->fieldSearch(), "轩辕"));
  ASSERT_TRUE(driver().pressReturn());
  settle();
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"300", "301", "302"}));
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏3款");
  EXPECT_EQ(screen->pageNum(), 2);
  EXPECT_FALSE(screen->fieldSearch()->isFirstResponder());
}

// Load-more reads the field's text at that moment, not the first search's text. Page 2 is asked
// for the new text and appended to the 20 old games.
TEST_F(SearchResults, LoadMoreAsksForTheFieldsCurrentText) {
  replySearch("仙剑", 1, games(100, 20));
  replySearch("轩辕", 2, games(300, 2));
  auto screen = search("仙剑");

  screen->fieldSearch()->setText("轩辕");
  driver().loadMore(screen->collectionMenu());
  settle();
  EXPECT_EQ(pagesAsked("/store/search.json", "q"), (std::vector<std::string>{"仙剑/1", "轩辕/2"}));
  EXPECT_EQ(screen->arraySource().size(), 22u);
}

// An empty query is still sent. The failure shows the server's message in a blocking HUD, leaves
// pageNum at 1 and ends the header's refreshing.
TEST_F(SearchResults, FailedFirstPageLeavesTheLabelAndGridEmpty) {
  server.on("GET", "/store/search.json").reply(failReply("搜索失败"));
  auto screen = search("");

  EXPECT_EQ(pagesAsked("/store/search.json", "q"), std::vector<std::string>{"/1"}) << "an empty text is sent";
  EXPECT_EQ(screen->labelTitle()->text(), "");
  EXPECT_TRUE(screen->arraySource().empty());
  EXPECT_EQ(screen->pageNum(), 1);
  EXPECT_EQ(hudTexts().back(), "搜索失败");
  EXPECT_TRUE(driver().hud().isBlocking());
  EXPECT_FALSE(screen->collectionMenu()->refreshHeader()->isRefreshing());
}

// The first search's reply is held until the second search has shown its one game; releasing it
// then must neither replace nor extend that list.
TEST_F(SearchResults, ReturnDuringASearchSearchesTheNewTextAndDropsTheEarlierReply) {
  launchHome(banners({}), games(1, 1));
  auto first = server.on("GET", "/store/search.json").whereQuery("q", "仙剑").hold(successReply(games(100, 5)));
  replySearch("轩辕", 1, games(300, 1));
  driver().type(home()->fieldSearch(), "仙剑");
  driver().pressReturn();
  // Waits until the pushed screen has its grid before checking that the first request is held.
  ASSERT_TRUE(loop->runUntil([&] {
    auto shown = topScreen<SearchDetailViewController>();
    return shown && shown->collectionMenu();
  }));
  ASSERT_TRUE(driver().runUntil([&] { return first.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  auto screen = topScreen<SearchDetailViewController>();

  screen->fieldSearch()->setText("轩辕");
  // Calls the field delegate method directly, just as pressing return would.
  screen->textFieldShouldReturn(*screen->fieldSearch());
  ASSERT_TRUE(loop->runUntil([&] { return screen->arraySource().size() == 1; }));
  first.release();
  settle();
  EXPECT_EQ(ids(*screen), std::vector<std::string>{"300"});
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏1款");
  EXPECT_FALSE(screen->collectionMenu()->refreshHeader()->isRefreshing());
}

// A load-more while the new text's page 1 is held must not ask for page 2. Once page 1 arrives,
// its two games are shown once, and only the next load-more appends page 2.
TEST_F(SearchResults, LoadMoreDuringANewSearchAsksNothingAndItsFirstPageIsShownOnce) {
  replySearch("仙剑", 1, games(100, 2));
  auto screen = search("仙剑");
  auto next = server.on("GET", "/store/search.json")
                  .whereQuery("q", "轩辕")
                  .whereQuery("page", "1")
                  .hold(successReply(games(300, 2)));
  replySearch("轩辕", 2, games(400, 1));

  screen->fieldSearch()->setText("轩辕");
  screen->textFieldShouldReturn(*screen->fieldSearch());
  ASSERT_TRUE(loop->runUntil([&] { return next.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  ASSERT_TRUE(driver().loadMore(screen->collectionMenu()));
  next.release();
  settle();
  EXPECT_EQ(pagesAsked("/store/search.json", "q"), (std::vector<std::string>{"仙剑/1", "轩辕/1"}));
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"300", "301"}));
  EXPECT_EQ(screen->labelTitle()->text(), "搜索到相关游戏2款");
  EXPECT_EQ(screen->pageNum(), 2);
  EXPECT_FALSE(screen->collectionMenu()->refreshFooter()->isRefreshing());

  ASSERT_TRUE(driver().loadMore(screen->collectionMenu()));
  settle();
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"300", "301", "400"}));
}

// Opening the product from its cover image and popping back must neither reload the results nor
// show the tab bar.
TEST_F(SearchResults, ATileOpensItsProductAndComingBackAsksForNothing) {
  replySearch("仙剑", 1, games(100, 2));
  auto screen = search("仙剑");
  auto cell = std::dynamic_pointer_cast<HomePageViewCell>(
      screen->collectionMenu()->cellForItemAtIndexPath(kit::IndexPath::forItem(0, 0)));
  ASSERT_NE(cell, nullptr);

  ASSERT_TRUE(driver().tap(cell->imageGoods()));
  settle();
  auto detail = topScreen<GoodsDetailViewController>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->gameId(), "100");
  const auto asked = server.requests().size();

  detail->navigationController()->popViewController(false);
  settle();
  EXPECT_EQ(topScreen<SearchDetailViewController>(), screen);
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(server.requests().size(), asked);
}

// The left navigation button pops back until only the home tab is left.
TEST_F(SearchResults, BackButtonReturnsHome) {
  replySearch("仙剑", 1, games(100, 2));
  auto screen = search("仙剑");

  ASSERT_TRUE(driver().tap("navLeftButton"));
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
}

}  // namespace
}  // namespace shop::testing
