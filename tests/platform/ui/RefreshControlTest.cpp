/*
 * Tests pull-to-refresh header and load-more footer controls as state machines. beginRefreshing or
 * pulled() moves Idle to Refreshing and calls the refreshing action once, and endRefreshing
 * returns to Idle. The footer also has a NoMoreData state that blocks callbacks. Each state can
 * carry its own title, which the title label shows as the state changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

namespace kit {
namespace {

using State = RefreshControl::State;

// A screen that owns a list with both controls, as the grids and order lists do.
class PagedScreen {
 public:
  // Counters that the controls bump through their member-function targets.
  void refreshData() { ++refreshes; }
  void loadData() { ++loads; }
  int refreshes = 0;
  int loads = 0;
  std::shared_ptr<ScrollView> list = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
};

// While refreshing, further begin calls, whether from inside the action or through pulled(),
// neither call the action again nor change the state. A second endRefreshing is harmless, and the
// next begin after ending calls the action again, making two calls.
TEST(RefreshControl, BeginningWhileRefreshingDoesNothing) {
  int calls = 0;
  RefreshHeader header;
  header.setRefreshingAction([&] {
    ++calls;
    header.beginRefreshing();  // a second begin from inside the callback
  });
  header.beginRefreshing();
  header.pulled();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(header.isRefreshing());
  EXPECT_EQ(header.titleLabel()->text(), "正在刷新");

  header.endRefreshing();
  EXPECT_FALSE(header.isRefreshing());
  EXPECT_EQ(header.describe(), "idle");
  header.endRefreshing();
  header.beginRefreshing();
  EXPECT_EQ(calls, 2);
}

// NoMoreData entered during a load stops the refreshing, and the later endRefreshing for that load
// does not bring the footer back to Idle. While in that state, pulls and begins never call back.
TEST(RefreshControl, AFooterWithNoMoreDataNeverCallsBackUntilItLeavesThatState) {
  int calls = 0;
  RefreshFooter footer([&] { ++calls; });
  footer.setTitle("没有更多了", State::NoMoreData);
  footer.beginRefreshing();
  footer.enterNoMoreData();  // the last page arrived while loading
  EXPECT_FALSE(footer.isRefreshing());
  footer.endRefreshing();  // and the request ended after it
  EXPECT_TRUE(footer.hasNoMoreData());
  EXPECT_EQ(footer.titleLabel()->text(), "没有更多了");
  EXPECT_EQ(footer.describe(), "no more data");

  footer.pulled();
  footer.beginRefreshing();
  EXPECT_EQ(calls, 1);

  // Leaving returns to Idle with its title. After the next pull the footer is refreshing, so a
  // second leave, made outside NoMoreData, is ignored.
  footer.leaveNoMoreData();
  EXPECT_EQ(footer.state(), State::Idle);
  EXPECT_EQ(footer.titleLabel()->text(), footer.title(State::Idle));
  footer.pulled();
  EXPECT_EQ(calls, 2);
  footer.leaveNoMoreData();
  EXPECT_TRUE(footer.isRefreshing()) << "leaving a state it is not in changes nothing";
}

// The targets are held weakly: releasing the test's only pointer frees the screen, although both
// controls still refer to it. A begin after that still enters Refreshing but has nothing to call.
TEST(RefreshControl, TheControlsHoldTheirScreenWeakly) {
  auto screen = std::make_shared<PagedScreen>();
  auto header = std::make_shared<RefreshHeader>();
  auto footer = std::make_shared<RefreshFooter>();
  header->setRefreshingTarget(screen, &PagedScreen::refreshData);
  footer->setRefreshingTarget(screen, &PagedScreen::loadData);
  screen->list->setRefreshHeader(header);
  screen->list->setRefreshFooter(footer);

  header->beginRefreshing();
  footer->beginRefreshing();
  EXPECT_EQ(screen->refreshes, 1);
  EXPECT_EQ(screen->loads, 1);

  std::weak_ptr<PagedScreen> weak = screen;
  screen.reset();
  EXPECT_TRUE(weak.expired());
  header->endRefreshing();
  header->beginRefreshing();  // the screen is gone: nothing to call
  EXPECT_TRUE(header->isRefreshing());
}

// Setting the title for the current state updates the label at once, while a title for another
// state waits until that state is entered. kind() gives the class name.
TEST(RefreshControl, EachStateShowsItsTitle) {
  RefreshFooter footer;
  footer.setTitle("加载中", State::Refreshing);
  footer.setTitle("上拉", State::Idle);
  EXPECT_EQ(footer.titleLabel()->text(), "上拉") << "a new title for the current state shows at once";
  footer.beginRefreshing();
  EXPECT_EQ(footer.titleLabel()->text(), "加载中");
  EXPECT_EQ(footer.kind(), "RefreshFooter");
  EXPECT_EQ(RefreshHeader().kind(), "RefreshHeader");
}

}  // namespace
}  // namespace kit
