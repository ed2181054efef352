/*
 * Tests ScrollView on its own: the content offset as the bounds origin, delegate callbacks,
 * paging, bouncing and clamping to the scroll range, finger pans and the refresh header and
 * footer. The fixture puts a paging banner of three 320-wide pages above a list with 1000 points
 * of content, and both report to one Watcher. The Watcher logs each event prefixed with the scroll
 * view's identifier, so tests can check which view did what and in what order.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualLoop.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TouchDispatch.h"

namespace kit {
namespace {

// Records which scroll view did what, as a screen that is the delegate of several does.
class Watcher : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView& view) override { events.push_back(view.identifier() + " scrolled"); }
  void scrollViewDidEndDecelerating(ScrollView& view) override {
    // The offsets are cut to whole numbers, so the logged text holds no decimals.
    events.push_back(view.identifier() + " stopped at " + std::to_string(int(view.contentOffset().x)) + "," +
                     std::to_string(int(view.contentOffset().y)));
  }
  std::vector<std::string> events;
};

class ScrollViewTest : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    banner->setIdentifier("banner");
    banner->setContentSize({320 * 3, 190});
    banner->setPagingEnabled(true);
    banner->setDelegate(watcher);
    list->setIdentifier("list");
    list->setContentSize({320, 1000});
    list->setDelegate(watcher);
    screen->addSubview(banner);
    screen->addSubview(list);
  }

  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<ScrollView> banner = std::make_shared<ScrollView>(Rect{0, 0, 320, 190});
  // The fractional y of 200.1 shows that setting the offset leaves the frame exactly as it was.
  std::shared_ptr<ScrollView> list = std::make_shared<ScrollView>(Rect{0, 200.1, 320, 300});
  std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
};

TEST_F(ScrollViewTest, TheOffsetIsTheBoundsOriginAndTheFrameStaysPut) {
  EXPECT_TRUE(list->clipsToBounds());
  list->setContentOffset({0, 123.4});
  EXPECT_EQ(list->bounds(), (Rect{0, 123.4, 320, 300}));
  EXPECT_EQ(list->frame(), (Rect{0, 200.1, 320, 300}));
  list->setContentOffset({0, 123.4});
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"list scrolled"})) << "an unchanged offset is no scroll";
  list->setContentOffset({0, 10}, true);
  EXPECT_EQ(list->contentOffset(), (Point{0, 10}));
  // An animated set still reports the target offset right away and files one animation request.
  EXPECT_EQ(AnimationLog::requests().size(), 1u);
}

TEST_F(ScrollViewTest, DraggingSettlesOnTheNearestPageAndNamesTheScrollViewThatStopped) {
  struct Case {
    double drag;
    int page;
  };
  // Each drag settles on the nearest page: 100 of 320 stays on page 0, 200 goes to page 1, 700
  // (2.19 pages) goes to page 2, 5000 is held at the last page, and -50 stays on page 0.
  for (const auto& c : std::initializer_list<Case>{{100, 0}, {200, 1}, {-50, 0}, {700, 2}, {5000, 2}}) {
    banner->setContentOffset({0, 0});
    banner->dragBy(c.drag, 0);
    banner->endDragging();
    EXPECT_EQ(banner->contentOffset(), (Point{320.0 * c.page, 0})) << c.drag;
  }
  watcher->events.clear();
  // The banner is still on page 2 (offset 640) from the last case, so this drag leaves it at 10,
  // and it settles back to 0: one event for the drag, one for the settle, then the stop.
  banner->dragBy(-320 * 2 + 10, 0);
  banner->endDragging();
  // The list has no paging and 50 lies within its range, so it logs one scroll and stops where the
  // finger left it.
  list->dragBy(0, 50);
  list->endDragging();
  EXPECT_EQ(watcher->events, (std::vector<std::string>{"banner scrolled", "banner scrolled", "banner stopped at 0,0",
                                                       "list scrolled", "list stopped at 0,50"}));
}

TEST_F(ScrollViewTest, ContentComesToRestWithinItsRangeAndInsets) {
  list->setContentInset({10, 0, 20, 0});
  EXPECT_EQ(list->minimumOffset(), (Point{0, -10}));
  // The largest offset is the content height of 1000 plus the bottom inset of 20, minus the view's
  // height of 300, which is 720.
  EXPECT_EQ(list->maximumOffset(), (Point{0, 1000 + 20 - 300}));
  list->dragBy(0, -100);
  EXPECT_EQ(list->contentOffset(), (Point{0, -100})) << "a bouncing scroll view follows the finger past its edge";
  list->endDragging();
  // On release the bounced offset returns to the smallest allowed one, the negative top inset.
  EXPECT_EQ(list->contentOffset(), (Point{0, -10}));

  list->setBounces(false);
  list->dragBy(0, 5000);
  // Without bouncing, a drag of 5000 is held at 720 at once.
  EXPECT_EQ(list->contentOffset(), (Point{0, 720}));
}

TEST_F(ScrollViewTest, AFingerDragMovesTheContentTheOtherWay) {
  // The finger starts at y 450, inside the list (y 200.1 to 500.1), and moves up 100, so the
  // content offset grows by 100.
  TouchDispatch::pan(*screen, {100, 450}, {{100, 440}, {100, 350}});
  EXPECT_EQ(list->contentOffset(), (Point{0, 100}));
  TouchDispatch::pan(*screen, {300, 100}, {{250, 100}, {100, 100}});
  EXPECT_EQ(banner->contentOffset(), (Point{320, 0})) << "a swipe of 200 of 320 settles on the next page";
}

TEST_F(ScrollViewTest, PullingPastTheEdgesBeginsTheRefreshControls) {
  int refreshes = 0;
  int loads = 0;
  list->setRefreshHeader(std::make_shared<RefreshHeader>([&] { ++refreshes; }));
  list->setRefreshFooter(std::make_shared<RefreshFooter>([&] { ++loads; }));
  EXPECT_EQ(list->refreshHeader()->frame(), (Rect{0, -RefreshHeader::kHeight, 320, RefreshHeader::kHeight}));
  // The footer sits at the end of the content, and it moves when the content size changes.
  EXPECT_EQ(list->refreshFooter()->frame(), (Rect{0, 1000, 320, RefreshFooter::kHeight}));
  list->setContentSize({320, 400});
  EXPECT_EQ(list->refreshFooter()->frame().y(), 400);

  // Pulling exactly the header's height is not enough; only a pull beyond it starts a refresh.
  list->dragBy(0, -RefreshHeader::kHeight);
  list->endDragging();
  EXPECT_EQ(refreshes, 0) << "not pulled past the header's height";
  list->dragBy(0, -RefreshHeader::kHeight - 1);
  list->endDragging();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(list->contentOffset(), (Point{0, 0}));

  // With 400 points of content in a 300-point view the end is at offset 100, so only the extra
  // point past it starts a load.
  list->dragBy(0, 100);
  list->endDragging();
  EXPECT_EQ(loads, 0) << "the end is at 100";
  list->dragBy(0, 1);
  list->endDragging();
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace kit
