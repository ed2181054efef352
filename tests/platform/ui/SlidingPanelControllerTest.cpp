/*
 * Tests SlidingPanelController with a top, a left and a right view controller in a 320x568 window.
 * Setup attaches the panel's pan gesture to the top view, gives the top view a peek of 250 when
 * slid right and reveals 100 of the right panel when slid left, so slid right puts the top view at
 * x 320 - 250 = 70 and slid left puts it at -100. testing::Driver pans the top view, and settle
 * advances the manual loop so the slide finishes before positions and panel visibility are
 * checked.
 */
#include "platform/ui/SlidingPanelController.h"

#include <gtest/gtest.h>

#include <memory>

#include "ManualLoop.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kit {
namespace {

using Position = SlidingPanelController::Position;

class SlidingPanel : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    Screen::main().setSize({320, 568});
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    top->view()->setIdentifier("top");
    left->view()->setIdentifier("left");
    right->view()->setIdentifier("right");
    top->view()->addGestureRecognizer(panel->panGesture());
    panel->setTopPeekWhenSlidRight(250);
    panel->setRightRevealWhenSlidLeft(100);
    window->setRootViewController(panel);
    loop->runUntilIdle();
  }

  // Advances the manual loop so a slide in progress finishes before the checks.
  void settle() { loop->advance(1); }
  double topX() const { return top->view()->frame().x(); }

  std::shared_ptr<ViewController> top = std::make_shared<ViewController>();
  std::shared_ptr<ViewController> left = std::make_shared<ViewController>();
  std::shared_ptr<ViewController> right = std::make_shared<ViewController>();
  std::shared_ptr<SlidingPanelController> panel = SlidingPanelController::withPanels(top, left, right);
  std::shared_ptr<Window> window;
};

TEST_F(SlidingPanel, StartsCenteredWithBothPanelsCovered) {
  EXPECT_EQ(window->topViewController(), top);
  EXPECT_EQ(top->view()->frame(), (Rect{0, 0, 320, 568}));
  EXPECT_TRUE(left->view()->isHidden());
  EXPECT_TRUE(right->view()->isHidden());
}

// Where a drag of the top view from the middle settles: the nearest of the three places.
TEST_F(SlidingPanel, DragSettlesAtTheNearestPlace) {
  struct Case {
    double dx;
    Position position;
    double x;
    bool leftShown;
    bool rightShown;
  };
  // A drag settles on whichever place is nearest: 200 is nearer 70 than 0, -80 is nearer -100,
  // while 30 and -40 lie closer to 0 than to 70 or -100.
  for (const Case& c :
       {Case{200, Position::SlidRight, 70, true, false}, Case{500, Position::SlidRight, 70, true, false},
        Case{-80, Position::SlidLeft, -100, false, true}, Case{-400, Position::SlidLeft, -100, false, true},
        Case{30, Position::Centered, 0, false, false}, Case{-40, Position::Centered, 0, false, false}}) {
    SCOPED_TRACE(c.dx);
    // Each case starts from the centre without animation, so the cases do not affect one another.
    panel->slideTo(Position::Centered, false);
    testing::Driver driver(window);
    ASSERT_TRUE(driver.pan(top->view(), c.dx, 0));
    settle();
    EXPECT_EQ(panel->position(), c.position);
    EXPECT_EQ(topX(), c.x);
    EXPECT_EQ(!left->view()->isHidden(), c.leftShown);
    EXPECT_EQ(!right->view()->isHidden(), c.rightShown);
  }
}

TEST_F(SlidingPanel, SlidRightShowsThePeekOfTheTopViewAndTheLeftPanelUntilItSlidesBack) {
  testing::Driver driver(window);
  ASSERT_TRUE(driver.pan(top->view(), 200, 0));
  settle();
  // The part of the top view still in sight is exactly the 250-point peek.
  EXPECT_EQ(testing::ScreenDump::visibleRect(*top->view()).width(), 250);
  EXPECT_TRUE(testing::ScreenDump::isVisible(*left->view()));

  ASSERT_TRUE(driver.pan(top->view(), -40, 0));
  // The top view is back at 0 once the pan ends, yet the left panel stays shown until the slide
  // settles.
  EXPECT_EQ(topX(), 0);
  EXPECT_FALSE(left->view()->isHidden()) << "still in sight while the top view slides over it";
  settle();
  EXPECT_TRUE(left->view()->isHidden());
  EXPECT_EQ(panel->position(), Position::Centered);
}

TEST_F(SlidingPanel, APanelLeftOutOfItsInnerEdgeIsAsWideAsWhatShowsAndOneLeftOutOfTheTopStartsBelowTheStatusBar) {
  panel->setLeftEdges(PanelEdges::Top | PanelEdges::Left | PanelEdges::Bottom);
  panel->setRightEdges(PanelEdges::Top | PanelEdges::Bottom | PanelEdges::Right);
  // A panel left out of its inner edge is only as wide as what shows: the left one is 320 - 250 =
  // 70 wide, and the right one is 100 wide starting at 320 - 100 = 220.
  EXPECT_EQ(left->view()->frame(), (Rect{0, 0, 70, 568}));
  EXPECT_EQ(right->view()->frame(), (Rect{220, 0, 100, 568}));

  panel->setLeftEdges(kAllPanelEdges);
  panel->setTopEdges(PanelEdges::Left | PanelEdges::Bottom | PanelEdges::Right);
  EXPECT_EQ(left->view()->frame(), (Rect{0, 0, 320, 568}));
  // A top view left out of its top edge starts below the status bar and is shorter by the status
  // bar's height.
  EXPECT_EQ(top->view()->frame(), (Rect{0, Screen::kStatusBarHeight, 320, 568 - Screen::kStatusBarHeight}));
}

TEST_F(SlidingPanel, WithoutALeftPanelTheTopViewDoesNotSlideRight) {
  auto alone = std::make_shared<ViewController>();
  // With nullptr as the left panel there is nothing to reveal, so a drag to the right must leave
  // the top view centred.
  auto onlyRight = SlidingPanelController::withPanels(alone, nullptr, std::make_shared<ViewController>());
  alone->view()->addGestureRecognizer(onlyRight->panGesture());
  onlyRight->setRightRevealWhenSlidLeft(100);
  window->setRootViewController(onlyRight);
  loop->runUntilIdle();

  testing::Driver driver(window);
  ASSERT_TRUE(driver.pan(alone->view(), 250, 0));
  settle();
  EXPECT_EQ(alone->view()->frame().x(), 0);
  EXPECT_EQ(onlyRight->position(), Position::Centered);
}

}  // namespace
}  // namespace kit
