/*
 * Drives the preferences screen opened from the personal tab's menu: its title, an opaque bar, a
 * hidden tab bar, and the push switch. The switch is on only when the system allows at least one
 * notification type and the stored kIsPush is not "0". reappear pushes and pops another screen,
 * which is what makes the switch be set again. Tapping the switch stores "0" or "1" at once and
 * updates the push client without any server request.
 */
#include <gtest/gtest.h>

#include "account/AboutViewController.h"
#include "account/PreferencesViewController.h"
#include "platform/device/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Switch.h"
#include "services/LocalStoreKeys.h"
#include "tests/account/PersonalTabFixture.h"

namespace shop::testing {
namespace {

class Preferences : public PersonalTabTest {
 protected:
  std::shared_ptr<PreferencesViewController> openPreferences() {
    return openFromMenu<PreferencesViewController>("偏好设置");
  }
  // Looks up the switch by the name switchPush and reports whether it is on.
  bool switchShowsOn() { return driver().find<kit::Switch>("switchPush")->isOn(); }
  // A screen pushed above and popped again, so the preferences appear once more.
  void reappear() {
    // Pushes another screen over the preferences and pops it, so the preferences appear once more.
    personalStack()->pushViewController(std::make_shared<AboutViewController>(), false);
    settle();
    personalStack()->popViewController(false);
    settle();
  }
};

TEST_F(Preferences, OpensWithItsTitleAnOpaqueBarAndTheTabBarHidden) {
  auto screen = openPreferences();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "偏好设置");
  EXPECT_FALSE(personalStack()->navigationBar().isTranslucent());
  EXPECT_TRUE(tabs()->isHide());
  EXPECT_EQ(screen->navigationItem().rightItems().size(), 0u);

  // The back action pops to the personal tab and shows the tab bar again.
  screen->setNavLeftAction();
  settle();
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"TabFourViewController"}));
  EXPECT_FALSE(tabs()->isHide());
}

TEST_F(Preferences, TheSwitchIsOnOnlyWhenTheSystemAllowsNoticesAndPushIsNotOff) {
  struct Case {
    kit::NotificationTypes allowed;
    std::optional<std::string> isPush;
    bool on;
  };
  // badgeOnly shows that a single allowed type is enough to turn the switch on.
  const kit::NotificationTypes all{true, true, true}, none{}, badgeOnly{.badge = true};
  openPreferences();
  // A missing kIsPush counts like "1"; only "0" turns the switch off when notices are allowed.
  for (const auto& c : {Case{all, std::nullopt, true}, Case{all, "1", true}, Case{all, "0", false},
                        Case{none, "1", false}, Case{none, std::nullopt, false}, Case{badgeOnly, std::nullopt, true}}) {
    kit::Application::shared()->setUserAllowedNotificationTypes(c.allowed);
    if (c.isPush) {
      defaults().setString(local_store::kIsPush, *c.isPush);
    } else {
      defaults().remove(local_store::kIsPush);
    }
    reappear();
    EXPECT_EQ(switchShowsOn(), c.on) << c.allowed.any() << " " << c.isPush.value_or("none");
  }
}

TEST_F(Preferences, BeforeSystemVersionEightTheRegisteredTypesDecide) {
  // On system version 7.1 the switch still follows the allowed types set on the application,
  // checked after the screen reappears.
  beforeLaunch = [](kit::Application& application) { application.setSystemVersion("7.1"); };
  openPreferences();
  EXPECT_TRUE(switchShowsOn());
  kit::Application::shared()->setUserAllowedNotificationTypes({});
  reappear();
  EXPECT_FALSE(switchShowsOn());
}

TEST_F(Preferences, TurningTheSwitchStoresTheChoiceAtOnceAndTellsThePushClient) {
  openPreferences();
  forgetLaunch();
  ASSERT_TRUE(switchShowsOn());

  ASSERT_TRUE(driver().tap("switchPush"));
  settle();
  EXPECT_EQ(defaults().string(local_store::kIsPush), "0");
  EXPECT_TRUE(push().isPushModeOff());
  EXPECT_TRUE(server.requests().empty());

  ASSERT_TRUE(driver().tap("switchPush"));
  settle();
  EXPECT_EQ(defaults().string(local_store::kIsPush), "1");
  EXPECT_FALSE(push().isPushModeOff());
}

// A stored "0" survives a relaunch, and the push client starts with push off.
TEST_F(Preferences, TheNextLaunchStartsThePushClientWithPushOff) {
  openPreferences();
  driver().tap("switchPush");
  settle();
  relaunch();
  EXPECT_TRUE(push().isPushModeOff());
  EXPECT_EQ(defaults().string(local_store::kIsPush), "0");
}

TEST_F(Preferences, OnlyAnAppearanceOnTheStackSetsTheSwitchAgain) {
  openPreferences();
  kit::Application::shared()->setUserAllowedNotificationTypes({});
  // Going to the background and back does not set the switch again; only reappearing on the stack
  // does.
  kit::Application::shared()->hub().enterBackground();
  kit::Application::shared()->hub().enterForeground();
  settle();
  EXPECT_TRUE(switchShowsOn()) << "coming back from the settings app changes nothing";

  reappear();
  EXPECT_FALSE(switchShowsOn());
}

}  // namespace
}  // namespace shop::testing
