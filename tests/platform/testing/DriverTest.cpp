/*
 * Tests the Driver, which acts on a window the way a user would: it finds views by text,
 * placeholder or identifier, types, taps, drags, advances time and dumps the screen. The fixture
 * installs a main run loop driven by a manual clock, so delayed work runs only when the driver
 * advances time. SampleScreen's button shows a blocking HUD and, one second later, dismisses it
 * and pushes a detail screen. That lets each test check that input is refused while the HUD is up
 * and that the navigation stack changes afterwards.
 */
#include "platform/testing/Driver.h"

#include <gtest/gtest.h>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kit::testing {
namespace {

// A screen with a title, a field, and a button that shows a blocking HUD and pushes a detail screen.
class SampleScreen : public ViewController {
 public:
  std::string className() const override { return "SampleScreen"; }
  void viewDidLoad() override {
    setTitle("首页");
    auto field = std::make_shared<TextField>(Rect{20, 80, 280, 30});
    field->setIdentifier("fieldName");
    field->setPlaceholder("名字");
    view()->addSubview(field);

    auto button = std::make_shared<Button>(Rect{20, 130, 280, 44});
    button->setIdentifier("buttonGo");
    button->setTitle("前往");
    // The tap calls go() through the button's target registered under "go".
    button->addTarget(this, "go", [this](Control&) { go(); });
    view()->addSubview(button);

    hidden = std::make_shared<Button>(Rect{20, 200, 100, 44});
    hidden->setTitle("藏起");
    hidden->setHidden(true);
    view()->addSubview(hidden);
  }

  void go() {
    ProgressHud::shared().show("正在加载", true);
    // With the manual clock, this runs only once the test advances time by one second.
    RunLoop::main()->after(1.0, [this] {
      ProgressHud::shared().dismiss();
      auto detail = std::make_shared<ViewController>();
      detail->setTitle("详情");
      navigationController()->pushViewController(detail, true);
    });
  }

  std::shared_ptr<Button> hidden;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::setMain(loop);
    // The HUD is a shared singleton, so it is reset on both sides of each test to keep one test's
    // HUD out of the next.
    ProgressHud::shared().reset();
    window->makeKeyAndVisible();
    window->setRootViewController(NavigationController::withRoot(screen));
    // Lets the root screen load and lay out before any test looks for its views.
    driver.runUntilIdle();
  }
  void TearDown() override {
    ProgressHud::shared().reset();
    RunLoop::setMain(nullptr);
  }

  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<SampleScreen> screen = std::make_shared<SampleScreen>();
  Driver driver{window};
};

TEST_F(DriverTest, TypesTapsAndFollowsTheScreenThroughAHud) {
  // The field is found by its placeholder text.
  EXPECT_TRUE(driver.type("名字", "小明"));
  EXPECT_EQ(driver.find<TextField>("fieldName")->text(), "小明");

  EXPECT_TRUE(driver.tap("前往"));
  EXPECT_EQ(driver.hud().text(), "正在加载");
  // The button is found by identifier here, but the blocking HUD refuses the tap anyway.
  EXPECT_FALSE(driver.tap("buttonGo")) << "a blocking HUD takes every tap";

  driver.advance(1.0);
  // The detail screen is a plain ViewController, so its class name is listed as such.
  EXPECT_EQ(driver.navigationStack(), (std::vector<std::string>{"SampleScreen", "ViewController"}));
  EXPECT_TRUE(driver.shows("详情"));
  EXPECT_FALSE(driver.shows("前往")) << "the first screen left the window";
}

TEST_F(DriverTest, RefusesWhatAFingerCannotReach) {
  // A hidden view can be neither tapped nor found.
  EXPECT_FALSE(driver.tap(screen->hidden));
  EXPECT_EQ(driver.find("藏起"), nullptr);
  EXPECT_FALSE(driver.tap("nothing of that name"));
}

TEST_F(DriverTest, ActsAtPointsOfTheWindowAsAPointerWould) {
  // No text field is first responder yet, so typing fails.
  EXPECT_FALSE(driver.typeIntoFirstResponder("小")) << "no field is being edited";
  const auto centre = [this](const std::string& query) {
    return ScreenDump::visibleRect(*driver.find(query)).center();
  };
  EXPECT_TRUE(driver.tapAt(centre("fieldName")));
  EXPECT_TRUE(driver.typeIntoFirstResponder("小明"));
  // Deleting one character from "小明" leaves "小".
  EXPECT_TRUE(driver.deleteBackward());
  EXPECT_EQ(driver.find<TextField>("fieldName")->text(), "小");

  EXPECT_TRUE(driver.tapAt(centre("buttonGo")));
  EXPECT_FALSE(driver.tapAt(centre("buttonGo"))) << "a blocking HUD takes every tap";
  // The drag is refused while the HUD is still up.
  EXPECT_FALSE(driver.dragFrom({160, 300}, 0, -100));
}

TEST_F(DriverTest, DumpListsTheVisibleScreenWithNumberedTappables) {
  const std::string dump = driver.dump(true);
  EXPECT_NE(dump.find("NavigationBar @navigationBar"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"首页\""), std::string::npos) << dump;
  // Tappable views are numbered inside brackets before their kind, identifier and frame.
  EXPECT_NE(dump.find("] Button @buttonGo (20,130,280,44)"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("藏起"), std::string::npos) << dump;
  // The hidden button is not counted among the tappables.
  EXPECT_EQ(driver.tappables().size(), 2u);
}

}  // namespace
}  // namespace kit::testing
