/*
 * Tests how a screen's table view gets top and bottom content insets from a navigation bar and a
 * tab bar in a 320x568 window, and whether a finger can reach its rows. ListScreen builds a
 * full-size table in viewDidLoad, and the fixture's show puts the screen under a
 * NavigationController, optionally inside a TabBarController, then runs the loop until idle and
 * lays the window out. Only after that are insets, offsets and cell positions on the window read.
 * testing::Driver taps and scrolls as a finger would, so a tap fails where a bar covers the row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ManualLoop.h"
#include "platform/testing/Driver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace kit {
namespace {

constexpr double kRowHeight = 44;

// Thirty rows of 44 points; remembers which row a finger chose.
class InsetRows : public TableViewDataSource, public TableViewDelegate {
 public:
  int tableView_numberOfRowsInSection(TableView&, int) override { return 30; }
  double tableView_heightForRowAtIndexPath(TableView&, const IndexPath&) override { return kRowHeight; }
  std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table, const IndexPath&) override {
    // Reuses a dequeued "Row" cell when one is available and makes a new one otherwise.
    auto cell = table.dequeueReusableCell<TableViewCell>("Row");
    return cell ? cell : std::make_shared<TableViewCell>("Row");
  }
  void tableView_didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { chosen = path.row; }

  // Stays -1 until a row is selected, so a tap that never reaches a row leaves it unchanged.
  int chosen = -1;
};

// A screen whose view holds a full-size table, first or behind a plain view, built when the view loads.
class ListScreen : public ViewController {
 public:
  explicit ListScreen(bool tableFirst = true) : tableFirst_(tableFirst) {}
  void viewDidLoad() override {
    // The table fills the view as it is at load time, before the navigation controller resizes the
    // view.
    table->setFrame(view()->bounds());
    table->setDataSource(rows);
    table->setDelegate(rows);
    // With tableFirst false, a small plain view becomes the first subview, so the table is no
    // longer the view's first subview.
    if (!tableFirst_) view()->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    view()->addSubview(table);
  }

  std::shared_ptr<InsetRows> rows = std::make_shared<InsetRows>();
  std::shared_ptr<TableView> table = std::make_shared<TableView>();

 private:
  bool tableFirst_;
};

class ScrollViewInsets : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    // Matches the screen to the window's 320x568 so that layout and the window agree on size.
    Screen::main().setSize({320, 568});
  }

  // Shows the screen as the root of a navigation stack, alone or as a tab, and lays the window out.
  std::shared_ptr<NavigationController> show(const std::shared_ptr<ViewController>& screen, bool inTab = false) {
    auto nav = NavigationController::withRoot(screen);
    if (inTab) {
      tabs = std::make_shared<TabBarController>();
      tabs->setViewControllers({nav});
      window->setRootViewController(tabs);
    } else {
      window->setRootViewController(nav);
    }
    loop->runUntilIdle();
    window->layoutIfNeeded();
    return nav;
  }
  // Converting to nullptr gives the view's rectangle in window coordinates.
  Rect onWindow(const View& view) const { return view.convertRectTo(view.bounds(), nullptr); }

  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
  std::shared_ptr<TabBarController> tabs;
  testing::Driver driver{window};
};

TEST_F(ScrollViewInsets, FirstTableUnderTheSeeThroughBarStartsBelowItWithItsFirstRowWithinReach) {
  struct Case {
    std::string name;
    bool adjusts;
    bool translucent;
    bool tableFirst;
    double top;  // the inset and how far the first row lies down the window
  };
  // Only the first case gets the 64-point inset; switching adjustment off, making the bar opaque,
  // or putting another view first each remove it.
  const Case cases[] = {
      {"left on", true, true, true, 64},
      {"switched off", false, true, true, 0},
      {"opaque bar", true, false, true, 0},
      {"table not first", true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_shared<ListScreen>(c.tableFirst);
    screen->setAutomaticallyAdjustsScrollViewInsets(c.adjusts);
    auto nav = NavigationController::withRoot(screen);
    nav->navigationBar().setTranslucent(c.translucent);
    window->setRootViewController(nav);
    loop->runUntilIdle();
    window->layoutIfNeeded();

    auto& table = *screen->table;
    EXPECT_EQ(table.contentInset().top, c.top);
    EXPECT_EQ(table.scrollIndicatorInsets().top, c.top);
    EXPECT_EQ(table.contentInset().bottom, 0);
    // The offset of -top scrolls the inset area into view, so the first row sits right under it.
    EXPECT_EQ(table.contentOffset(), (Point{0, -c.top}));
    auto first = table.cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_NE(first, nullptr);
    // An opaque bar moves the whole view below it instead.
    const double barBelow = c.translucent ? 0 : 64;
    // For example, left on gives 0 + 64 and an opaque bar gives 64 + 0, so in both the first row
    // starts 64 points down.
    EXPECT_EQ(onWindow(*first).minY(), barBelow + c.top);
    // A finger reaches the first row unless the bar lies over it.
    EXPECT_EQ(driver.tap(first), c.top > 0 || !c.translucent);
    EXPECT_EQ(screen->rows->chosen, c.top > 0 || !c.translucent ? 0 : -1);
  }
}

TEST_F(ScrollViewInsets, TableAddedAfterTheScreenAppearedIsFittedAtTheNextLayout) {
  auto screen = std::make_shared<ViewController>();
  show(screen);
  auto rows = std::make_shared<InsetRows>();
  auto table = std::make_shared<TableView>(screen->view()->bounds());
  table->setDataSource(rows);
  table->setDelegate(rows);
  // The table is added by a posted task after the screen is on screen; runUntilIdle runs that task
  // and the layout that fits the insets.
  loop->post([&] { screen->view()->addSubview(table); });
  loop->runUntilIdle();

  ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))));
  EXPECT_EQ(rows->chosen, 0);
  EXPECT_EQ(table->contentInset().top, 64);
}

TEST_F(ScrollViewInsets, BarChangesMoveTheInsetsByTheDifferenceAndKeepTheScreensOwn) {
  auto screen = std::make_shared<ListScreen>();
  auto& table = *screen->table;
  // The screen's own insets of 5 at the top and 10 at the bottom, with an offset that shows the
  // top one, are set before showing.
  table.setContentInset({5, 0, 10, 0});
  table.setContentOffset({0, -5});
  auto nav = show(screen);
  // The bar's 64 points are added to the screen's own 5, giving 69, and the offset follows to -69.
  EXPECT_EQ(table.contentInset(), (EdgeInsets{69, 0, 10, 0}));
  EXPECT_EQ(table.contentOffset(), (Point{0, -69}));

  nav->navigationBar().setTranslucent(false);
  window->layoutIfNeeded();
  // Turning the bar opaque takes away exactly the 64 it added, so the screen's own 5 and 10 come
  // back and the indicator insets return to zero.
  EXPECT_EQ(table.contentInset(), (EdgeInsets{5, 0, 10, 0}));
  EXPECT_EQ(table.scrollIndicatorInsets(), (EdgeInsets{0, 0, 0, 0}));
  EXPECT_EQ(table.contentOffset(), (Point{0, -5}));

  // A list scrolled away from its top stays where it was.
  nav->navigationBar().setTranslucent(true);
  window->layoutIfNeeded();
  // Scrolling 200 from -69 leaves the offset at 131, well away from the top.
  ASSERT_TRUE(driver.scroll(screen->table, 0, 200));
  nav->setNavigationBarHidden(true, false);
  window->layoutIfNeeded();
  EXPECT_EQ(table.contentInset().top, 5);
  // Hiding the bar drops the top inset to 5 but keeps the offset at 200 - 69 = 131.
  EXPECT_EQ(table.contentOffset().y, 200 - 69);
}

TEST_F(ScrollViewInsets, ScreenThatKeepsItsTopEdgeStartsBelowTheSeeThroughBarUnmoved) {
  auto screen = std::make_shared<ListScreen>();
  screen->setEdgesForExtendedLayout(RectEdge::Bottom);
  show(screen);
  // A screen extending only its bottom edge starts under the bar at y 64 and is 568 - 64 = 504
  // tall, so its table needs no top inset.
  EXPECT_EQ(screen->view()->frame(), Rect(0, 64, 320, 504));
  EXPECT_EQ(screen->table->contentInset().top, 0);
  EXPECT_EQ(screen->table->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewInsets, VisibleTabBarAddsItsHeightBelowTheLastRow) {
  auto screen = std::make_shared<ListScreen>();
  show(screen, true);
  auto& table = *screen->table;
  // Inside a tab bar controller, the tab bar's height is added at the bottom as well as 64 at the
  // top.
  EXPECT_EQ(table.contentInset(), (EdgeInsets{64, 0, TabBarController::kBarHeight, 0}));
  EXPECT_EQ(table.scrollIndicatorInsets().bottom, TabBarController::kBarHeight);
  // Scrolled to the end, the last row rests on the tab bar rather than beneath it.
  ASSERT_TRUE(driver.scroll(screen->table, 0, 5000));
  const Rect last = onWindow(*table.cellForRowAtIndexPath(IndexPath::forRow(29, 0)));
  // Scrolled far past the end, the offset rests at the bottom limit, where the last row's bottom
  // meets the top of the tab bar.
  EXPECT_EQ(last.maxY(), 568 - TabBarController::kBarHeight);
  EXPECT_TRUE(driver.tap(table.cellForRowAtIndexPath(IndexPath::forRow(29, 0))));

  tabs->tabBar().setHidden(true);
  window->layoutIfNeeded();
  EXPECT_EQ(table.contentInset(), (EdgeInsets{64, 0, 0, 0}));

  // With only the top edge extended, the view stops above the tab bar, so showing the bar again
  // adds no bottom inset.
  screen->setEdgesForExtendedLayout(RectEdge::Top);
  tabs->tabBar().setHidden(false);
  window->layoutIfNeeded();
  EXPECT_EQ(table.contentInset().bottom, 0);
}

}  // namespace
}  // namespace kit
