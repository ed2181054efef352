/*
 * Checks how a screen's view frame follows the navigation bar's translucency on a 320 x 568
 * screen. BarLook sets the translucency in viewWillAppear, so the layout after each push or pop
 * reflects the appearing screen's choice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kit {
namespace {

// Turns the bar opaque or see-through when it comes on show, as screens with their own bar look do.
class BarLook : public ViewController {
 public:
  explicit BarLook(bool translucent) : translucent_(translucent) {}
  // Requires that the screen is inside a navigation controller when it appears, since
  // navigationController() is used without a check.
  void viewWillAppear(bool) override { navigationController()->navigationBar().setTranslucent(translucent_); }

 private:
  bool translucent_;
};

class NavigationBarTranslucency : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::setMain(loop);
    // The main screen's size is global, so it is set again for every test.
    Screen::main().setSize({320, 568});
  }
  void TearDown() override { RunLoop::setMain(nullptr); }

  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 568});
};

// A translucent bar lets the view run under it, starting at 0. An opaque bar moves the view down
// past the 64 points of status and navigation bar, leaving 568 - 64 = 504. Popping back restores
// the full frame, so the frame is recomputed on each appearance.
TEST_F(NavigationBarTranslucency, ScreenThatMakesTheBarOpaqueStartsBelowIt) {
  auto seeThrough = std::make_shared<BarLook>(true);
  auto nav = NavigationController::withRoot(seeThrough);
  window->setRootViewController(nav);
  loop->runUntilIdle();
  EXPECT_EQ(seeThrough->view()->frame(), Rect(0, 0, 320, 568));

  auto opaque = std::make_shared<BarLook>(false);
  nav->pushViewController(opaque, true);
  loop->runUntilIdle();
  EXPECT_EQ(opaque->view()->frame(), Rect(0, 64, 320, 504));

  nav->popViewController(true);
  loop->runUntilIdle();
  EXPECT_EQ(seeThrough->view()->frame(), Rect(0, 0, 320, 568));
}

// Changing the bar on a controller that has not been shown loads neither its own view nor its top
// screen's view.
TEST_F(NavigationBarTranslucency, ChangingTheBarBeforeAnyScreenIsShownDoesNothingElse) {
  auto nav = NavigationController::withRoot(std::make_shared<BarLook>(true));
  nav->navigationBar().setTranslucent(false);
  EXPECT_FALSE(nav->isViewLoaded());
  EXPECT_FALSE(nav->topViewController()->isViewLoaded());
}

}  // namespace
}  // namespace kit
