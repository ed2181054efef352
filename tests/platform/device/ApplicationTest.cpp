/*
 * Checks the Application singleton from the outside. It covers which URLs openUrl accepts and
 * records, and how registered notification settings are narrowed by what the user allows. It also
 * covers how the network indicator follows an HttpClient's activity observer, the plain
 * device-fact setters, and the byte text of describeData. Each TEST_F gets a fresh application and
 * recording delegate from DeviceTest, which clears the shared application afterwards.
 */
#include "platform/device/Application.h"

#include "platform/net/HttpClient.h"
#include "tests/platform/device/DeviceTest.h"

namespace kit {
namespace {

using ApplicationTest = DeviceTest<>;

// Each case pairs an input with whether openUrl should accept it. The refused inputs cover an
// empty string, a missing or digit-first scheme, a raw space, non-ASCII characters, a quote, a
// second '#', and percent escapes that are not two hex digits (%zz, %4).
TEST_F(ApplicationTest, OpensOnlyAddressesThatParse) {
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:3000/about", true},    {"https://example.com/a%20b?x=1&y=[2]#top", true},
      {"mailto:someone@example.com", true},     {"", false},
      {"example.com/no-scheme", false},         {"://no-scheme", false},
      {"1http://digit-first", false},           {"http://example.com/a b", false},
      {"http://example.com/中文", false},       {"http://example.com/%zz", false},
      {"http://example.com/%4", false},         {"http://example.com/#a#b", false},
      {"http://example.com/\"quoted\"", false},
  };
  std::vector<std::string> opened;
  for (const auto& [url, opens] : cases) {
    // Streaming the URL into the expectation names the failing case in the test output.
    EXPECT_EQ(application->openUrl(url), opens) << url;
    if (opens) opened.push_back(url);
  }
  // openedUrls must hold exactly the accepted inputs in the order they were opened, so refused
  // ones leave no trace.
  EXPECT_EQ(application->openedUrls(), opened);
}

// The observer fires only for an accepted URL; the unparseable one in between is not reported.
TEST_F(ApplicationTest, TellsTheObserverOfEachAddressOpened) {
  std::vector<std::string> told;
  application->setUrlOpenedObserver([&](const std::string& url) { told.push_back(url); });
  application->openUrl("http://a.test/");
  application->openUrl("not a url");
  EXPECT_EQ(told, (std::vector<std::string>{"http://a.test/"}));
}

// Settings start empty, and after registering all three types the current settings equal what was
// asked. Once the user allows only badge, the types become the intersection: asked {alert, badge,
// sound} with allowed {badge} gives {badge}. The categories stay as registered, and allowing
// nothing empties the types.
TEST_F(ApplicationTest, CurrentNotificationSettingsAreWhatWasAskedCutToWhatThePersonAllows) {
  EXPECT_FALSE(application->currentUserNotificationSettings().types.any());
  const NotificationAction cancel{"ACTION_ONE", "取消"};
  const NotificationSettings asked{{true, true, true}, {{"ACTIONABLE", {cancel}}}};
  application->registerForRemoteNotifications();
  application->registerUserNotificationSettings(asked);
  EXPECT_TRUE(application->isRegisteredForRemoteNotifications());
  EXPECT_EQ(application->currentUserNotificationSettings(), asked);

  application->setUserAllowedNotificationTypes({.alert = false, .badge = true, .sound = false});
  const auto current = application->currentUserNotificationSettings();
  EXPECT_EQ(current.types, (NotificationTypes{.badge = true}));
  EXPECT_EQ(current.categories, asked.categories);

  application->setUserAllowedNotificationTypes({});
  EXPECT_FALSE(application->currentUserNotificationSettings().types.any());
}

// With a system version below 8 the older registration call is used.
// enabledRemoteNotificationTypes reports the registered types cut to the allowed ones: all three
// registered with only sound allowed gives just sound.
TEST_F(ApplicationTest, BeforeVersionEightTheRegisteredTypesAreTheEnabledOnes) {
  application->setSystemVersion("7.1");
  application->registerForRemoteNotificationTypes({true, true, true});
  EXPECT_TRUE(application->isRegisteredForRemoteNotifications());
  EXPECT_EQ(application->enabledRemoteNotificationTypes(), (NotificationTypes{true, true, true}));
  application->setUserAllowedNotificationTypes({.sound = true});
  EXPECT_EQ(application->enabledRemoteNotificationTypes(), (NotificationTypes{.sound = true}));
}

// The stub client only stores the activity observer the application installs, so the test can
// drive it by hand.
TEST_F(ApplicationTest, NetworkIndicatorFollowsTheHttpClient) {
  struct IdleClient : HttpClient {
    ActivityObserver observer;
    void send(HttpRequest, Completion) override {}
    void setTimeout(double) override {}
    int activeCount() const override { return 0; }
    void setActivityObserver(ActivityObserver o) override { observer = std::move(o); }
  } client;
  application->followNetworkActivity(client);
  ASSERT_TRUE(client.observer);
  client.observer(true);
  EXPECT_TRUE(application->isNetworkActivityIndicatorVisible());
  client.observer(false);
  EXPECT_FALSE(application->isNetworkActivityIndicatorVisible());
  // Both the fixture's pointer and the shared one are dropped before the last call, which must
  // then be harmless.
  application.reset();
  Application::setShared(nullptr);
  client.observer(true);  // the application is gone: nothing to tell
}

TEST_F(ApplicationTest, DeviceFactsAreSettable) {
  application->setSystemVersion("9.3");
  application->setDeviceModel("tablet");
  application->setInterfaceIdiom(Application::InterfaceIdiom::Pad);
  application->setBundleShortVersion("2.1");
  application->setStatusBarStyle(Application::StatusBarStyle::Light);
  application->setIconBadgeNumber(3);
  EXPECT_EQ(application->systemVersion(), "9.3");
  EXPECT_EQ(application->deviceModel(), "tablet");
  EXPECT_EQ(application->interfaceIdiom(), Application::InterfaceIdiom::Pad);
  EXPECT_EQ(application->bundleShortVersion(), "2.1");
  EXPECT_EQ(application->statusBarStyle(), Application::StatusBarStyle::Light);
  EXPECT_EQ(application->iconBadgeNumber(), 3);
}

// The time zone is read from and written to the shared clock, so the test puts back the previous
// zone to leave later tests unaffected.
TEST_F(ApplicationTest, TimeZoneIsTheClocks) {
  const auto before = application->timeZone();
  application->setTimeZone("Europe/Berlin");
  EXPECT_EQ(Clock::current()->timeZone(), "Europe/Berlin");
  EXPECT_EQ(application->timeZone(), "Europe/Berlin");
  application->setTimeZone(before);
}

// create replaces the shared application, and even with a null delegate the new application
// reports having one.
TEST_F(ApplicationTest, OneApplicationPerProcess) {
  EXPECT_EQ(Application::shared(), application);
  auto next = Application::create(nullptr);
  EXPECT_EQ(Application::shared(), next);
  EXPECT_TRUE(next->delegate());
}

// Bytes print as lowercase hex inside angle brackets, with a space after every four bytes. Five
// bytes give 00ff1001, a space, then ab; eight bytes give two groups of four.
TEST(DataDescription, IsHexInAngleBracketsGroupedByFourBytes) {
  EXPECT_EQ(describeData({}), "<>");
  EXPECT_EQ(describeData({0x00, 0xff, 0x10, 0x01, 0xab}), "<00ff1001 ab>");
  EXPECT_EQ(describeData(Bytes(8, 0x11)), "<11111111 11111111>");
}

}  // namespace
}  // namespace kit
