/*
 * Launches the app through the AppTest fixture and checks what AppDelegate does at start-up and
 * over the app's life. This covers which outside clients it registers and in what order, the
 * window and badge state it sets, the notification settings it requests, how it stores the device
 * token, and where it routes URLs handed back to the app. Fake share, push and WeChat clients
 * record their calls as strings, which the tests compare in order. settle() runs after each hub
 * event so queued work has finished before anything is checked.
 */
#include "frame/AppDelegate.h"

#include <gtest/gtest.h>

#include "platform/device/Settings.h"
#include "platform/device/WeChatHandBack.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/AppDelegateState.h"
#include "services/LocalStoreKeys.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

using StartUp = AppTest;

using Calls = std::vector<std::string>;

TEST_F(StartUp, RegistersTheOutsideClientsInOrderWithMaskedCredentials) {
  launch();
  // Credentials appear as <secret> in recorded calls; the loop below also checks that no log line
  // contains the real values from Settings.
  EXPECT_EQ(share().calls(),
            (Calls{"registerApp(<secret>)", "connectSinaWeibo(<secret>, <secret>, https://127.0.0.1/weibo/callback)",
                   "connectSinaWeibo(<secret>, <secret>, https://127.0.0.1/weibo/callback, client "
                   "library)",
                   "connectWeChat(<secret>, client library)", "connectWeChat(<secret>, <secret>, client library)"}));
  const Calls started = {"start(<secret>, <secret>, <secret>)", "setBackgroundRunning(on)",
                         "setLocationService(on, verification on)"};
  Calls expected = started;
  expected.push_back("setPushModeOff(false)");
  expected.insert(expected.end(), started.begin(), started.end());  // the first activation starts it again
  EXPECT_EQ(push().calls(), expected);
  EXPECT_TRUE(push().isStarted());
  const auto& settings = kit::Settings::current();
  for (const auto& line : logLines()) {
    for (const auto& secret : {settings.shareAppKey, settings.weChatAppSecret, settings.pushAppSecret}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(StartUp, SetsTheWindowStatusBarCountdownAndDelegateState) {
  // The countdown flag is stored before launch to show that launch clears it and starts a
  // countdown of 60.
  defaults().setBool(local_store::kIsCountdown, true);
  launch();
  auto& delegate = appDelegate();
  ASSERT_NE(delegate.window(), nullptr);
  EXPECT_EQ(kit::Window::keyWindow(), delegate.window());
  EXPECT_EQ(delegate.window()->frame(), kit::Rect(0, 0, 320, 568));
  EXPECT_EQ(kit::Application::shared()->statusBarStyle(), kit::Application::StatusBarStyle::Light);
  EXPECT_FALSE(defaults().boolValue(local_store::kIsCountdown));
  EXPECT_EQ(delegate.countdown(), 60);
  EXPECT_EQ(AppDelegateState::current().get(), &delegate);
  EXPECT_EQ(kit::Application::shared()->iconBadgeNumber(), 0);
}

TEST_F(StartUp, AsksForActionableNotificationsFromSystemVersionEight) {
  launch();
  const auto& application = *kit::Application::shared();
  EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
  const auto& settings = application.requestedUserNotificationSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->types, (kit::NotificationTypes{true, true, true}));
  ASSERT_EQ(settings->categories.size(), 1u);
  const auto& category = settings->categories[0];
  EXPECT_EQ(category.identifier, "ACTIONABLE");
  using Action = kit::NotificationAction;
  EXPECT_EQ(category.actions, (std::vector<Action>{{"ACTION_ONE", "取消", Action::Activation::Background},
                                                   {"ACTION_TWO", "回复", Action::Activation::Background}}));
}

TEST_F(StartUp, RegistersPlainTypesBeforeSystemVersionEight) {
  // beforeLaunch runs on the application before the delegate starts, so the delegate sees a system
  // version below eight. It then registers plain notification types with no categories.
  beforeLaunch = [](kit::Application& application) { application.setSystemVersion("7.1.2"); };
  launch();
  const auto& application = *kit::Application::shared();
  EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
  EXPECT_FALSE(application.requestedUserNotificationSettings());
  EXPECT_EQ(application.enabledRemoteNotificationTypes(), (kit::NotificationTypes{true, true, true}));
}

TEST_F(StartUp, PushModeIsOffOnlyForTheTextZero) {
  struct Case {
    std::optional<kit::Json> isPush;
    bool off;
  };
  // Only the stored string "0" turns push mode off; "1", other text and a missing key all leave it
  // on.
  for (const auto& [isPush, off] : {Case{kit::Json("0"), true}, Case{kit::Json("1"), false},
                                    Case{kit::Json("no"), false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(isPush ? isPush->dump() : "missing");
    if (isPush) {
      defaults().setObject(local_store::kIsPush, *isPush);
    } else {
      defaults().remove(local_store::kIsPush);
    }
    // Each case relaunches so the delegate reads the stored value afresh.
    relaunch();
    EXPECT_EQ(push().isPushModeOff(), off);
  }
}

TEST_F(StartUp, CartBadgeFollowsTheStoredCount) {
  launch();
  defaults().setString(local_store::kCartNum, "4");  // before the home tab made the badge: nothing to move
  auto badge = std::make_shared<kit::Label>();
  // Once the badge is attached, each later change to the stored count updates it immediately,
  // without a relaunch.
  appDelegate().setLabelRedDot(badge);

  struct Case {
    std::optional<std::string> count;
    bool hidden;
  };
  for (const auto& [count, hidden] :
       {Case{"3", false}, Case{"0", true}, Case{"12", false}, Case{"", true}, Case{std::nullopt, true}}) {
    SCOPED_TRACE(count.value_or("missing"));
    if (count) {
      defaults().setString(local_store::kCartNum, *count);
    } else {
      defaults().remove(local_store::kCartNum);
    }
    EXPECT_EQ(badge->text(), count.value_or(""));
    EXPECT_EQ(badge->isHidden(), hidden);
  }
}

TEST_F(StartUp, DeviceTokenIsStoredAsOneRunOfHexDigitsAndRegistered) {
  launch();
  const auto callsBefore = push().calls().size();
  // A registration failure before any token has arrived registers nothing with the push client.
  kit::Application::shared()->hub().failToRegister("no network");
  settle();
  EXPECT_EQ(push().calls().size(), callsBefore) << "a failure before any token registers nothing";

  // Each byte becomes two lowercase hex digits with no separators, so bytes 0a,1b,2c give 0a1b2c.
  kit::Application::shared()->hub().registerDeviceToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0x82});
  settle();
  EXPECT_EQ(appDelegate().deviceToken(), "0a1b2c3d4e5f607182");
  EXPECT_EQ(push().deviceToken(), "0a1b2c3d4e5f607182");
  EXPECT_EQ(logLines().back(), "deviceToken:0a1b2c3d4e5f607182");

  // Once a token is known, a later registration failure registers the stored token again.
  kit::Application::shared()->hub().failToRegister("no network");
  settle();
  EXPECT_EQ(push().calls().back(), "registerDeviceToken(0a1b2c3d4e5f607182)");
}

// Launches before each test and records every outcome passed to the WeChat block.
class UrlHandBack : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    appDelegate().setWeChatBlock([this](bool success) { outcomes.push_back(success); });
  }

  std::vector<bool> outcomes;
};

TEST_F(UrlHandBack, NewerFormGoesToWeChatOnlyWhilePaying) {
  // A payment answer in the newer URL form goes to the WeChat client only while the pay flag is
  // on, and handling it clears the flag.
  const auto url = kit::WeChatHandBack::url({kit::WeChatAnswer::Kind::Payment, 0, ""});
  appDelegate().setIsWeChatPay(true);
  kit::Application::shared()->hub().openUrl(url, "wechat");
  settle();
  EXPECT_EQ(weChat().calls(), Calls{"handleOpenUrl(" + url + ")"});
  EXPECT_EQ(std::ranges::count_if(share().calls(), [](const auto& c) { return c.starts_with("handleOpenUrl"); }), 0);
  EXPECT_FALSE(appDelegate().isWeChatPay());

  // Other URLs that come with a source go to the share client along with that source.
  kit::Application::shared()->hub().openUrl("shop://share", "weibo");
  settle();
  EXPECT_EQ(share().calls().back(), "handleOpenUrl(shop://share, weibo)");
  EXPECT_EQ(weChat().calls().size(), 1u);
}

TEST_F(UrlHandBack, OlderFormAlwaysGoesToTheSharingClient) {
  appDelegate().setIsWeChatPay(true);
  // A URL with no source application goes to the share client even while the pay flag is on.
  kit::Application::shared()->hub().openUrl("wechat-handback://pay?errCode=0");
  settle();
  EXPECT_EQ(share().calls().back(), "handleOpenUrl(wechat-handback://pay?errCode=0)");
  EXPECT_TRUE(weChat().calls().empty());
}

TEST_F(UrlHandBack, ComingBackByHandWhilePayingTellsTheOrderScreenOnce) {
  appDelegate().setIsWeChatPay(true);
  auto& hub = kit::Application::shared()->hub();
  // Returning to the foreground while paying reports success once and clears the flag, so the
  // second round trip reports nothing.
  hub.enterBackground();
  hub.enterForeground();
  settle();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(appDelegate().isWeChatPay());

  hub.enterBackground();
  hub.enterForeground();
  settle();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(StartUp, LifecycleTellsThePushClient) {
  launch();
  auto& hub = kit::Application::shared()->hub();
  // The badge is set to 7 to show that entering the foreground resets it to 0.
  kit::Application::shared()->setIconBadgeNumber(7);
  push().setPushModeOff(false);
  hub.enterBackground();
  settle();
  EXPECT_EQ(push().calls().back(), "enterBackground()");

  hub.enterForeground();
  settle();
  EXPECT_EQ(kit::Application::shared()->iconBadgeNumber(), 0);
  EXPECT_EQ(push().calls().back(), "setLocationService(on, verification on)");

  // A background fetch resumes the push client and completes exactly once with new data.
  auto fetched = hub.backgroundFetch();
  settle();
  EXPECT_EQ(push().calls().back(), "resume()");
  EXPECT_EQ(fetched->calls(), 1);
  EXPECT_EQ(fetched->result(), kit::FetchResult::NewData);
}

}  // namespace
}  // namespace shop::testing
