/*
 * Checks the order of a view controller's load and appearance callbacks as navigation stacks, tab
 * bars, modal presentation and window root changes move screens on and off. Recorder appends a
 * name-tagged entry for each callback into a list shared with the fixture. take() drains the main
 * run loop before handing the list back and emptying it. Each expectation therefore covers the
 * callbacks of one step, including any posted to a later turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kit {
namespace {

using Events = std::vector<std::string>;

// Holds a reference to the fixture's list, so it must not outlive the fixture.
class Recorder : public ViewController {
 public:
  Recorder(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
  void viewDidLoad() override { events_.push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { events_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { events_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { events_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { events_.push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  Events& events_;
};

class ControllerAppearance : public ::testing::Test {
 protected:
  // The controllers post work to RunLoop::main(), so the fixture's loop is installed before any
  // test body runs and removed afterwards.
  void SetUp() override { RunLoop::setMain(loop); }
  void TearDown() override { RunLoop::setMain(nullptr); }

  std::shared_ptr<Recorder> screen(const std::string& name) { return std::make_shared<Recorder>(name, events); }
  // Runs the loop until idle first, so callbacks deferred to later turns, such as the did-appear
  // ones, are included. std::exchange leaves the list empty for the next step.
  Events take() {
    loop->runUntilIdle();
    return std::exchange(events, {});
  }

  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  std::shared_ptr<Window> window = std::make_shared<Window>();
  Events events;
};

// For a push, the outgoing screen is told first, then the new one loads and is told it will
// appear, and the did-callbacks come in the same old-then-new order. A pop mirrors this without a
// load, since a is already loaded.
TEST_F(ControllerAppearance, PushAndPopSendEventsInThePhonesOrder) {
  auto a = screen("a");
  auto nav = NavigationController::withRoot(a);
  window->setRootViewController(nav);
  EXPECT_EQ(take(), (Events{"a.load", "a.willAppear", "a.didAppear"}));

  auto b = screen("b");
  nav->pushViewController(b, true);
  EXPECT_EQ(take(), (Events{"a.willDisappear", "b.load", "b.willAppear", "a.didDisappear", "b.didAppear"}));

  // Dropping the test's own pointer before popping leaves the navigation controller as b's only
  // owner, so expiry proves that the pop lets go of it.
  std::weak_ptr<Recorder> weakB = b;
  b.reset();
  nav->popViewController(true);
  EXPECT_EQ(take(), (Events{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}));
  EXPECT_TRUE(weakB.expired()) << "a popped screen is released";
}

// Popping past b to the root sends nothing to b, which is never on top during the pop; only c and
// a take part.
TEST_F(ControllerAppearance, PopToRootTellsOnlyTheOldAndNewTop) {
  auto nav = NavigationController::withRoot(screen("a"));
  window->setRootViewController(nav);
  take();
  nav->pushViewController(screen("b"), false);
  take();
  nav->pushViewController(screen("c"), false);
  take();
  nav->popToRootViewController(true);
  EXPECT_EQ(take(), (Events{"c.willDisappear", "a.willAppear", "c.didDisappear", "a.didAppear"}));
}

// The second tab's screen loads only when it is first selected. Selecting the tab that is already
// showing produces no callbacks at all.
TEST_F(ControllerAppearance, TabsLoadOnFirstShowAndReselectingSendsNothing) {
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers(
      {NavigationController::withRoot(screen("one")), NavigationController::withRoot(screen("two"))});
  window->setRootViewController(tabs);
  EXPECT_EQ(take(), (Events{"one.load", "one.willAppear", "one.didAppear"}));

  tabs->setSelectedIndex(1);
  EXPECT_EQ(take(), (Events{"one.willDisappear", "two.load", "two.willAppear", "one.didDisappear", "two.didAppear"}));
  tabs->setSelectedIndex(1);
  EXPECT_EQ(take(), Events{});
}

// A full-screen presentation makes the presenter disappear, and while the presenter is covered, a
// tab switch underneath produces no callbacks.
TEST_F(ControllerAppearance, FullScreenModalHidesItsPresenterUntilDismissed) {
  auto tabs = std::make_shared<TabBarController>();
  auto home = screen("home");
  tabs->setViewControllers({NavigationController::withRoot(home), NavigationController::withRoot(screen("cart"))});
  window->setRootViewController(tabs);
  take();

  auto signIn = screen("signIn");
  home->presentViewController(NavigationController::withRoot(signIn), true);
  EXPECT_EQ(take(), (Events{"home.willDisappear", "signIn.load", "signIn.willAppear", "home.didDisappear",
                            "signIn.didAppear"}));

  auto pushed = screen("register");
  signIn->navigationController()->pushViewController(pushed, true);
  take();
  tabs->setSelectedIndex(1);  // beneath the modal: nothing yet
  EXPECT_EQ(take(), Events{});

  pushed->dismissViewController(true);  // from inside the presented stack: the whole stack goes
  // The appearing side is cart, the tab chosen while covered. Home gets nothing because it is no
  // longer the selected tab, and signIn, beneath register, gets no callbacks either.
  EXPECT_EQ(take(), (Events{"register.willDisappear", "cart.load", "cart.willAppear", "register.didDisappear",
                            "cart.didAppear"}));
  // After dismissal nothing is left presented on the tab bar controller, even though the dismiss
  // call came from a screen two levels inside the presented stack.
  EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

// Router replaces the window's root twice from inside its own viewDidLoad. Only the second frame
// is expected to load and appear, and the window keeps one subview, so the first replacement frame
// and the Router itself never show.
TEST_F(ControllerAppearance, RootReplacedFromInsideTheOldRootsViewLoadNeverShowsTheDroppedFrame) {
  class Router : public ViewController {
   public:
    Router(std::weak_ptr<Window> window, std::function<std::shared_ptr<ViewController>()> makeFrame)
        : window_(std::move(window)), makeFrame_(std::move(makeFrame)) {}
    // lock() is used without a check, since the fixture's window outlives the test body.
    void viewDidLoad() override {
      window_.lock()->setRootViewController(makeFrame_());
      window_.lock()->setRootViewController(makeFrame_());
    }

   private:
    std::weak_ptr<Window> window_;
    std::function<std::shared_ptr<ViewController>()> makeFrame_;
  };
  int frames = 0;
  // Each call builds a new tab bar holding one recorded screen, numbered by how many frames were
  // made before it.
  auto makeFrame = [&] {
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({screen("tab" + std::to_string(++frames))});
    return tabs;
  };
  window->setRootViewController(std::make_shared<Router>(window, makeFrame));
  EXPECT_EQ(take(), (Events{"tab2.load", "tab2.willAppear", "tab2.didAppear"}));
  EXPECT_EQ(window->subviews().size(), 1u);
}

}  // namespace
}  // namespace kit
