/*
 * Implements the PushIntakeTest helpers and tests the in-process doors of push intake: client
 * payloads, remote and silent notifications, launch options and direct AppDelegate calls. The main
 * test crosses every running door with a table of payloads. Each case starts on a fresh relaunch
 * with an empty store, then checks the stored record, the refresh count of the messages tab's top
 * screen and whether the format error HUD showed. Other tests pin down deduplication, arrival
 * order, which screen refreshes, the payload id, the silent fetch result, launch intake,
 * lost-message logging and push switched off.
 */
#include "tests/frame/PushIntakeTest.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "frame/PushIntake.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"
#include "tests/support/FailingOpens.h"

namespace shop::testing {

void PushIntakeTest::relaunchWithoutMessages() {
  // Relaunch comes first and the delete second, because the container and its store survive a
  // relaunch.
  relaunch();
  ASSERT_TRUE(ICDataHelper::DeleteFile(ICDataHelper::docPath() / local_store::kMessageFile));
}

kit::Json PushIntakeTest::storedMessages() {
  // A missing store reads as an empty array, so "nothing stored" and "empty store" compare the
  // same.
  return ICDataHelper::GetFileWithName(local_store::kMessageFile).value_or(kit::Json::array());
}

std::shared_ptr<RefreshCounter> PushIntakeTest::pushRefreshCounter(std::size_t tab) {
  auto screen = std::make_shared<RefreshCounter>();
  // at(tab) throws for a tab past the end. settle lets the push finish, so the counter is the top
  // screen before anything is delivered.
  std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(tab))
      ->pushViewController(screen, false);
  settle();
  return screen;
}

// Builds 100000 nested {"a": objects inside the title, then 1. There are 100001 closing braces:
// one for each nested object plus one for the outer message.
std::string deepMessage() {
  std::string text = R"({"title":)";
  for (int i = 0; i < 100000; ++i) text += R"({"a":)";
  return text + "1" + std::string(100001, '}');
}

bool PushIntakeTest::showedFormatError() {
  // Matches only an Error event with kFormatError and the third field false. A format error shown
  // with the dimmed background would not count.
  const kit::ProgressHud::Event error{kit::ProgressHud::Kind::Error, PushIntake::kFormatError, false};
  const auto& history = kit::ProgressHud::shared().history();
  return std::find(history.begin(), history.end(), error) != history.end();
}

namespace {

const kit::Json kMessage = {{"title", "新游上架"},
                            {"content", "<p>限时折扣</p>"},
                            {"date", "2015-10-20 09:30"},
                            {"url", "http://shop.example/products/1024"}};

// The three doors that open while the app runs, as the push client delivers to them.
struct Door {
  const char* name;
  std::function<void(kit::ScriptedPushClient&, const std::string&)> deliver;
};

const std::vector<Door> kRunningDoors = {
    {"client payload", [](kit::ScriptedPushClient& push, const std::string& p) { push.pushClientPayload(p); }},
    {"remote notification",
     [](kit::ScriptedPushClient& push, const std::string& p) { push.pushRemoteNotification(p); }},
    {"silent notification",
     [](kit::ScriptedPushClient& push, const std::string& p) { push.pushSilentNotification(p); }},
};

// A null stored value means nothing is stored, no refresh happens and the format error is
// expected, as the main test checks.
struct PayloadCase {
  const char* name;
  std::string payload;
  kit::Json stored;  // the one record stored, or null for none
  bool refreshed;
};

// Lists and over-deep nesting are refused. A bare number, a bare text or non-JSON each store an
// empty object and still refresh. Members come back in the stored record's order, whatever the
// payload's order.
const std::vector<PayloadCase> kPayloads = {
    {"whole message", kMessage.dump(), kMessage, true},
    {"title and url only", R"({"url":"u","title":"t"})", {{"title", "t"}, {"url", "u"}}, true},
    {"other members left out", R"({"title":"t","id":7,"content":"c"})", {{"title", "t"}, {"content", "c"}}, true},
    {"null member kept out, the rest stored",
     R"({"title":"t","date":null,"url":"u"})",
     {{"title", "t"}, {"url", "u"}},
     true},
    {"NUL characters left out of texts and keys, the rest stored as it came",
     R"({"title":"新\u0000游\u0000","content":{"a\u0000b":["\u0000x",1]},"url":"u"})",
     {{"title", "新游"}, {"content", {{"ab", {"x", 1}}}}, {"url", "u"}},
     true},
    {"other control characters and markup kept",
     R"({"title":"a\u0001b\u001f\tc\r\n<&>]]>\u007f😀"})",
     {{"title", "a\u0001b\u001f\tc\r\n<&>]]>\u007f😀"}},
     true},
    {"list", R"([{"title":"t"}])", nullptr, false},
    {"bare number", "42", kit::Json::object(), true},
    {"bare text", R"("hello")", kit::Json::object(), true},
    {"no JSON at all", "hello {", kit::Json::object(), true},
    {"nested too deep", deepMessage(), nullptr, false},
};

}  // namespace

TEST_F(PushIntakeTest, EveryRunningDoorStoresWhatThePayloadHoldsAndAsksTheMessagesTabToRefresh) {
  for (const auto& door : kRunningDoors) {
    for (const auto& payload : kPayloads) {
      SCOPED_TRACE(std::string(door.name) + ": " + payload.name);
      relaunchWithoutMessages();
      const auto screen = pushRefreshCounter();
      door.deliver(push(), payload.payload);
      settle();
      // Wraps the single expected record in a one-element array to match storedMessages.
      const auto expected = payload.stored.is_null() ? kit::Json::array() : kit::Json::array({payload.stored});
      EXPECT_EQ(storedMessages(), expected);
      EXPECT_EQ(screen->refreshes, payload.refreshed ? 1 : 0);
      EXPECT_EQ(showedFormatError(), payload.stored.is_null());
    }
  }
}

// The second payload has the same title and url in another order; it is treated as a duplicate and
// not stored again, yet the screen still refreshes for it.
TEST_F(PushIntakeTest, TheSameMessageThroughTwoDoorsIsStoredOnceAndRefreshesTwice) {
  launch();
  const auto screen = pushRefreshCounter();
  push().pushRemoteNotification(R"({"title":"t","url":"u"})");
  settle();
  push().pushClientPayload(R"({"url":"u","title":"t"})");
  settle();
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "t"}, {"url", "u"}}}));
  EXPECT_EQ(screen->refreshes, 2);
}

// Records differing only in date are both kept, in delivery order, not sorted by date.
TEST_F(PushIntakeTest, MessagesDifferingInOneMemberAreKeptInArrivalOrder) {
  launch();
  push().pushClientPayload(R"({"title":"t","date":"2015-10-21"})");
  push().pushClientPayload(R"({"title":"t","date":"2015-10-20"})");
  settle();
  EXPECT_EQ(storedMessages(),
            kit::Json::array({{{"title", "t"}, {"date", "2015-10-21"}}, {{"title", "t"}, {"date", "2015-10-20"}}}));
}

// Tab 3 holds two counters with a plain controller on top. The top is not a RefreshesData, so no
// counter refreshes, and the home tab's counter is never asked.
TEST_F(PushIntakeTest, OnlyTheTopScreenOfTheMessagesTabIsAskedToRefresh) {
  launch();
  const auto homeScreen = pushRefreshCounter(0);
  const auto covered = pushRefreshCounter(3);
  pushRefreshCounter(3);
  std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(3))
      ->pushViewController(std::make_shared<kit::ViewController>(), false);
  settle();
  push().pushClientPayload(kMessage.dump());
  settle();
  EXPECT_EQ(storedMessages().size(), 1u);
  EXPECT_EQ(homeScreen->refreshes, 0);
  EXPECT_EQ(covered->refreshes, 0);
}

// After a client payload the delegate holds its id. A later arrival under an id the client has no
// bytes for replaces the id but stores nothing more.
TEST_F(PushIntakeTest, TheClientDoorKeepsThePayloadIdAndStopsWhenTheClientHasNoBytesForIt) {
  launch();
  push().pushClientPayload(kMessage.dump());
  settle();
  EXPECT_EQ(appDelegate().payloadId(), "payload-1");
  appDelegate().payloadArrived("unknown", "task", "message", "app");
  EXPECT_EQ(appDelegate().payloadId(), "unknown");
  EXPECT_EQ(storedMessages().size(), 1u);
}

TEST_F(PushIntakeTest, ANotificationWhosePayloadIsNoTextShowsTheFormatErrorAndStoresNothing) {
  launch();
  const auto screen = pushRefreshCounter();
  // The payload here is a JSON object, then null, rather than text; both show the format error and
  // store nothing.
  appDelegate().didReceiveRemoteNotification(kit::Json{{"payload", kMessage}});
  appDelegate().didReceiveRemoteNotification(kit::Json{{"payload", nullptr}});
  EXPECT_TRUE(showedFormatError());
  EXPECT_EQ(storedMessages(), kit::Json::array());
  EXPECT_EQ(screen->refreshes, 0);
}

TEST_F(PushIntakeTest, ANotificationWithoutPayloadDoesNothing) {
  launch();
  // forgetLaunch comes before the notification. A notification with no payload member then leaves
  // the store file uncreated and shows no HUD text.
  forgetLaunch();
  const auto screen = pushRefreshCounter();
  appDelegate().didReceiveRemoteNotification(kit::Json{{"aps", {{"alert", "hi"}}}});
  EXPECT_FALSE(ICDataHelper::GetFileWithName(local_store::kMessageFile));
  EXPECT_EQ(screen->refreshes, 0);
  EXPECT_TRUE(hudTexts().empty());
}

// The fetch handler is always called exactly once with NewData, whatever the input. Only a
// dictionary aps with content-available and a text payload that is not a list stores a record; a
// bare number stores an empty object, as in the payload table.
TEST_F(PushIntakeTest, ASilentNotificationReportsNewDataExactlyOnceWhateverItCarries) {
  struct Case {
    const char* name;
    kit::Json userInfo;
    std::size_t stored;
  };
  const kit::Json silent = {{"content-available", 1}};
  const std::vector<Case> cases = {
      {"message", {{"aps", silent}, {"payload", kMessage.dump()}}, 1},
      {"list", {{"aps", silent}, {"payload", "[1,2]"}}, 0},
      {"bare number", {{"aps", silent}, {"payload", "7"}}, 1},
      {"payload no text", {{"aps", silent}, {"payload", kMessage}}, 0},
      {"no content-available", {{"aps", {{"sound", "default"}}}, {"payload", kMessage.dump()}}, 0},
      {"aps no dictionary", {{"aps", 1}, {"payload", kMessage.dump()}}, 0},
      {"no aps", {{"payload", kMessage.dump()}}, 0},
      {"no payload", {{"aps", silent}}, 0},
      {"no dictionary", kit::Json::array(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    relaunchWithoutMessages();
    const auto probe = kit::Application::shared()->hub().silentNotification(c.userInfo);
    settle();
    EXPECT_EQ(probe->calls(), 1);
    EXPECT_EQ(probe->result(), kit::FetchResult::NewData);
    EXPECT_EQ(storedMessages().size(), c.stored);
  }
}

// The launch payload is stored by the time launch returns. The log line is the payload, an [APN]
// stamp taken from the test clock, and the payload again.
TEST_F(PushIntakeTest, TheLaunchNotificationIsStoredBeforeAnyScreenCouldAsk) {
  launch(kit::ScriptedPushClient::launchOptions(R"({"title":"t"})"));
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "t"}}}));
  EXPECT_THAT(hudTexts(), ::testing::Not(::testing::Contains(PushIntake::kFormatError)));
  const std::string payload = R"({"title":"t"})";
  EXPECT_THAT(logLines(), ::testing::Contains(payload + ",[APN]2023-11-14 22:13:20 +0000," + payload));
}

TEST_F(PushIntakeTest, ALaunchNotificationHoldingAListOrNestedTooDeepShowsTheFormatErrorAndStoresNothing) {
  // Each payload gets a fresh relaunch with an empty store, so the second case cannot see the
  // first case's HUD or records.
  for (const std::string& payload : {std::string(R"([{"title":"t"}])"), deepMessage()}) {
    relaunchWithoutMessages();
    relaunch(kit::ScriptedPushClient::launchOptions(payload));
    EXPECT_TRUE(showedFormatError());
    EXPECT_EQ(storedMessages(), kit::Json::array());
  }
}

// The service hands a message over once: one the store did not take is gone, and the log says so each time.
TEST_F(PushIntakeTest, AMessageTheStoreDidNotTakeThatNoOneKeepsIsLoggedAsLost) {
  launch();
  const auto screen = pushRefreshCounter();
  // Writes to the store fail for the whole test. Each of the three doors loses its message and
  // logs one line holding both the cause and the loss, so three lines in all.
  const FailingOpens opens(local_store::kMessageFile, FailingOpens::Of::Writing, ENOSPC);
  for (const auto& door : kRunningDoors) door.deliver(push(), kMessage.dump());
  settle();
  EXPECT_EQ(storedMessages(), kit::Json::array());
  EXPECT_EQ(screen->refreshes, 0);
  const auto lines = logLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("(No space left on device)") != std::string::npos &&
                                   line.find("it is lost") != std::string::npos;
                          }),
            3);
}

TEST_F(PushIntakeTest, WithPushSwitchedOffNoDoorOpens) {
  defaults().setString(local_store::kIsPush, "0");
  launch();
  // With push switched off each door refuses delivery and returns false.
  EXPECT_FALSE(push().pushClientPayload(kMessage.dump()));
  EXPECT_FALSE(push().pushRemoteNotification(kMessage.dump()));
  EXPECT_FALSE(push().pushSilentNotification(kMessage.dump()));
  settle();
  EXPECT_EQ(storedMessages(), kit::Json::array());
}

}  // namespace shop::testing
