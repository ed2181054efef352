/*
 * Drives the Application's lifecycle through its hub and checks the exact sequence of callbacks
 * the recording delegate writes down. Hub calls only queue work: nothing reaches the delegate
 * until the fixture's run loop runs, and transitions that would not change the state are skipped.
 * The tests cover launch, background and foreground, URL opening, remote registration and
 * notifications, silent and background-fetch completions, Application::main, and posting from
 * another thread.
 */
#include "platform/device/DeviceHub.h"

#include <thread>

#include "tests/platform/device/DeviceTest.h"

namespace kit {
namespace {

using Events = std::vector<std::string>;
using State = Application::State;
using DeviceHubTest = DeviceTest<>;

// Right after launch the delegate has heard nothing. One runUntilIdle delivers the launch with its
// options dumped as JSON and then becomes active.
TEST_F(DeviceHubTest, LaunchDeliversOptionsThenBecomesActiveOnALaterTurn) {
  application->hub().launch(Json{{"remoteNotification", {{"payload", "x"}}}});
  EXPECT_TRUE(delegate->events.empty());
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{R"(launch {"remoteNotification":{"payload":"x"}})", "active"}));
  EXPECT_EQ(application->state(), State::Active);
}

// Going to the background passes through resign first, and coming back passes foreground before
// active.
TEST_F(DeviceHubTest, BackgroundAndForegroundComeInThePhonesOrder) {
  launched();
  application->hub().enterBackground();
  loop->runUntilIdle();
  EXPECT_EQ(application->state(), State::Background);
  application->hub().enterForeground();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"resign", "background", "foreground", "active"}));
  EXPECT_EQ(application->state(), State::Active);
}

// enterForeground while already active does nothing, and the second resignActive and second
// enterBackground add nothing, so only one resign and one background are heard.
TEST_F(DeviceHubTest, EventsThatChangeNothingAreNotRepeated) {
  launched();
  application->hub().enterForeground();
  application->hub().resignActive();
  application->hub().resignActive();
  application->hub().enterBackground();
  application->hub().enterBackground();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"resign", "background"}));
}

// A URL arriving in the background brings the app forward and is delivered between foreground and
// active. The first URL has a source, so the openUrl form is used; the second has none and goes to
// handleOpenUrl. The second enterBackground is queued after the first URL's return, so it yields
// its own resign and background.
TEST_F(DeviceHubTest, ComingBackWithAUrlDeliversItBetweenForegroundAndActive) {
  launched();
  application->hub().enterBackground();
  application->hub().openUrl("app://a", "other", Json{{"k", 1}});
  application->hub().enterBackground();
  application->hub().openUrl("app://b");
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"resign", "background", "foreground", "openUrl app://a from other", "active",
                                      "resign", "background", "foreground", "handleOpenUrl app://b", "active"}));
}

// Already active, so no lifecycle events wrap the URL.
TEST_F(DeviceHubTest, AUrlWhileActiveIsOnlyTheUrl) {
  launched();
  application->hub().openUrl("app://a", "other");
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"openUrl app://a from other"}));
}

// A delegate overriding only handleOpenUrl still receives a URL that came with a source
// application.
TEST_F(DeviceHubTest, OpenUrlFallsBackToTheOlderFormForADelegateWithoutIt) {
  struct OldDelegate : ApplicationDelegate {
    std::string handled;
    bool handleOpenUrl(const std::string& url) override {
      handled = url;
      return true;
    }
  };
  auto old = std::make_shared<OldDelegate>();
  // create makes this the shared application, so its hub's events go to the old-style delegate
  // rather than the fixture's.
  Application::create(old)->hub().openUrl("app://x", "other");
  loop->runUntilIdle();
  EXPECT_EQ(old->handled, "app://x");
}

TEST_F(DeviceHubTest, TokenFailureAndNotificationsReachTheDelegate) {
  launched();
  // The token is reported through describeData: these five bytes give <0a1b2c3d 4e>.
  application->hub().registerDeviceToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e});
  application->hub().failToRegister("no service");
  application->hub().remoteNotification(Json{{"payload", "p1"}});
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"token <0a1b2c3d 4e>", "registration failed no service", "remote p1"}));
}

// The probe counts every call of the completion rather than stopping at one, and with zero calls
// it holds no result.
TEST_F(DeviceHubTest, SilentNotificationCompletionIsCountedEveryTime) {
  launched();
  for (int calls : {0, 1, 2}) {
    delegate->silentCompletionCalls = calls;
    auto probe = application->hub().silentNotification(Json{{"payload", "p"}});
    EXPECT_EQ(probe->calls(), 0);
    loop->runUntilIdle();
    EXPECT_EQ(probe->calls(), calls);
    EXPECT_EQ(probe->result().has_value(), calls > 0);
  }
}

// A delegate with only the plain notification handler gets the silent notification through it. The
// default handler completes exactly once with NoData, and the default background fetch also
// completes once.
TEST_F(DeviceHubTest, DefaultDelegateTurnsASilentNotificationIntoThePlainOneAndCompletesOnce) {
  struct PlainDelegate : ApplicationDelegate {
    std::vector<Json> received;
    void didReceiveRemoteNotification(const Json& userInfo) override { received.push_back(userInfo); }
  };
  auto plain = std::make_shared<PlainDelegate>();
  auto probe = Application::create(plain)->hub().silentNotification(Json{{"payload", "p"}});
  // The application from create is reached through shared, which keeps it alive.
  auto fetch = Application::shared()->hub().backgroundFetch();
  loop->runUntilIdle();
  EXPECT_EQ(plain->received.size(), 1u);
  EXPECT_EQ(probe->calls(), 1);
  EXPECT_EQ(probe->result(), FetchResult::NoData);
  EXPECT_EQ(fetch->calls(), 1);
}

TEST_F(DeviceHubTest, BackgroundFetchHandsACompletionThatReportsItsResult) {
  launched();
  auto probe = application->hub().backgroundFetch();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"fetch"}));
  EXPECT_EQ(probe->calls(), 1);
  EXPECT_EQ(probe->result(), FetchResult::NewData);
}

// Events queued before the application is released are dropped when the loop runs. The delegate
// survives, held by the fixture, yet hears nothing.
TEST_F(DeviceHubTest, EventsForAnApplicationThatIsGoneAreDropped) {
  application->hub().launch();
  application.reset();
  Application::setShared(nullptr);
  loop->runUntilIdle();
  EXPECT_TRUE(delegate->events.empty());
}

// main builds the delegate through the factory, launches with the given options and runs until
// terminated, returning 0. The terminate is posted beforehand, so it runs inside main's loop after
// launch and activation.
TEST_F(DeviceHubTest, MainLaunchesWithOptionsAndRunsUntilTerminated) {
  std::shared_ptr<RecordingDelegate> made;
  loop->post([] { Application::shared()->hub().terminate(); });
  char program[] = "shop";
  char* argv[] = {program};
  const int result = Application::main(
      1, argv, [&] { return made = std::make_shared<RecordingDelegate>(); }, Json{{"k", "v"}});
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->events, (Events{R"(launch {"k":"v"})", "active", "terminate"}));
  EXPECT_EQ(Application::shared()->arguments(), (std::vector<std::string>{"shop"}));
}

TEST_F(DeviceHubTest, EventsMayBePostedFromAnotherThread) {
  launched();
  // Joining before running the loop ensures the event posted from the other thread is already
  // queued.
  std::thread console([hub = &application->hub()] { hub->enterBackground(); });
  console.join();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"resign", "background"}));
}

}  // namespace
}  // namespace kit
