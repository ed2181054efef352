/*
 * Tests the push clients that feed notifications into the application. ScriptedPushClient is
 * driven by hand: it records its calls with credentials masked and queues listener callbacks on
 * the run loop. It also hands out client payloads under numbered ids and keeps each until settled.
 * DesktopPushClient reads JSON files from a spool folder: files found before start become launch
 * options, and after start each scan delivers every file through the door it names. A spool file
 * is removed only once the app settles it. Every fixture launches the application first, so
 * notifications reach the recording delegate.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/device/ScriptedPushClient.h"
#include "tests/platform/device/DeviceTest.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

using Events = std::vector<std::string>;

// Turns each listener callback into a short string; the state is kept as its integer value.
class ListenerRecord : public PushClientListener {
 public:
  Events heard;
  void clientRegistered(const std::string& clientId) override { heard.push_back("registered " + clientId); }
  void stateChanged(PushClientState state) override {
    heard.push_back("state " + std::to_string(static_cast<int>(state)));
  }
  void messageSent(const std::string& messageId, int result) override {
    heard.push_back("sent " + messageId + " " + std::to_string(result));
  }
  void pushModeSet(bool off) override { heard.push_back(off ? "push off" : "push on"); }
  void payloadArrived(const std::string& payloadId, const std::string&, const std::string&,
                      const std::string&) override {
    heard.push_back("payload " + payloadId);
  }
};

class PushClientTest : public DeviceTest<> {
 protected:
  // Launching first makes the application active, so delivered notifications reach the delegate
  // directly.
  void SetUp() override { launched(); }
  void start() { push->start("push-id-SECRET", "push-key-SECRET", "push-secret-SECRET", listener); }

  std::shared_ptr<ScriptedPushClient> push = std::make_shared<ScriptedPushClient>("cid-1");
  std::shared_ptr<ListenerRecord> listener = std::make_shared<ListenerRecord>();
};

// start and the settings calls only queue the listener's news; the loop run delivers registration
// with the client id and then the state. The call log shows each credential as <secret>, and no
// entry contains the credential text.
TEST_F(PushClientTest, StartRecordsMaskedCredentialsAndTellsTheListenerOnTheLoop) {
  start();
  push->setBackgroundRunning(true);
  push->setLocationService(true, true);
  EXPECT_TRUE(listener->heard.empty());
  loop->runUntilIdle();
  EXPECT_EQ(listener->heard, (Events{"registered cid-1", "state 1"}));
  EXPECT_EQ(push->clientId(), "cid-1");
  EXPECT_EQ(push->calls(), (Events{"start(<secret>, <secret>, <secret>)", "setBackgroundRunning(on)",
                                   "setLocationService(on, verification on)"}));
  for (const auto& call : push->calls()) EXPECT_EQ(call.find("SECRET"), std::string::npos);
}

// Tags set before start are kept and logged first, and a second start leaves the same client id.
TEST_F(PushClientTest, TagsSetBeforeStartAreKeptAndStartingAgainIsSafe) {
  EXPECT_EQ(push->clientId(), "");
  EXPECT_TRUE(push->setTags({"13800138000"}));
  start();
  start();
  loop->runUntilIdle();
  EXPECT_EQ(push->tags(), (Events{"13800138000"}));
  EXPECT_EQ(push->clientId(), "cid-1");
  EXPECT_EQ(push->calls().front(), "setTags(13800138000)");
}

// A client payload is refused before start. After start the listener is told only an id,
// payload-1, and the bytes are fetched by that id; an unknown id returns nothing.
TEST_F(PushClientTest, ClientPayloadIsAnnouncedThenFetchedById) {
  EXPECT_FALSE(push->pushClientPayload("early"));  // not started yet
  start();
  ASSERT_TRUE(push->pushClientPayload(R"({"title":"t"})"));
  loop->runUntilIdle();
  ASSERT_EQ(listener->heard.back(), "payload payload-1");
  const auto bytes = push->payload("payload-1");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), R"({"title":"t"})");
  EXPECT_FALSE(push->payload("payload-9"));
}

// Two payloads with the same text are pushed. Settling by text must forget the one that was
// fetched and leave the other, whichever fate is given, and a second settle forgets the other.
TEST_F(PushClientTest, ASettledPayloadIsForgottenWhateverItsFateWhileOneNotFetchedYetStillAnswers) {
  start();
  for (const auto fate : {PayloadFate::Taken, PayloadFate::Later}) {
    SCOPED_TRACE(static_cast<int>(fate));
    ASSERT_TRUE(push->pushClientPayload("same"));
    ASSERT_TRUE(push->pushClientPayload("same"));
    loop->runUntilIdle();
    // The later one is fetched, so a client that forgets the first with that text forgets the wrong one.
    const auto waiting = listener->heard.end()[-2].substr(std::string("payload ").size());
    const auto settled = listener->heard.back().substr(std::string("payload ").size());
    ASSERT_TRUE(push->payload(settled));
    EXPECT_TRUE(push->payload(settled)) << "fetched again before it was settled";
    EXPECT_FALSE(push->keepsPayload("same"));
    push->settlePayload("same", fate);
    EXPECT_FALSE(push->payload(settled));
    EXPECT_TRUE(push->payload(waiting));
    push->settlePayload("same", fate);
    EXPECT_FALSE(push->payload(waiting));
  }
}

// With push mode off every door refuses, nothing reaches the delegate, and the listener's last
// news is 'push off'. After switching on, the remote notification is delivered and the client
// payload gets id payload-1, since the refused one took no id.
TEST_F(PushClientTest, PushModeOffDeliversNothingThroughAnyDoorUntilOn) {
  start();
  push->setPushModeOff(true);
  EXPECT_TRUE(push->isPushModeOff());
  EXPECT_FALSE(push->pushClientPayload("a"));
  EXPECT_FALSE(push->pushRemoteNotification("b"));
  EXPECT_FALSE(push->pushSilentNotification("c"));
  loop->runUntilIdle();
  EXPECT_TRUE(delegate->events.empty());
  EXPECT_EQ(listener->heard.back(), "push off");

  push->setPushModeOff(false);
  EXPECT_TRUE(push->pushRemoteNotification("b"));
  EXPECT_TRUE(push->pushClientPayload("a"));
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"remote b"}));
  EXPECT_EQ(listener->heard.back(), "payload payload-1");
}

// Without start, a silent notification still reaches the delegate's silent handler, whose single
// completion call the probe counts.
TEST_F(PushClientTest, SilentNotificationCompletionRunsExactlyOnce) {
  auto probe = push->pushSilentNotification(R"({"title":"t"})");
  ASSERT_TRUE(probe);
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{R"(silent {"title":"t"})"}));
  EXPECT_EQ(probe->calls(), 1);
}

// A silent notification carries content-available 1 under aps and a plain one does not. Launch
// options hold the notification under kRemoteNotificationLaunchOption.
TEST_F(PushClientTest, NotificationsCarryThePayloadAsTheServiceSendsIt) {
  EXPECT_EQ(ScriptedPushClient::notification("p", true), (Json{{"aps", {{"content-available", 1}}}, {"payload", "p"}}));
  EXPECT_FALSE(ScriptedPushClient::notification("p", false)["aps"].contains("content-available"));
  EXPECT_EQ(ScriptedPushClient::launchOptions("p")[Application::kRemoteNotificationLaunchOption]["payload"], "p");
}

// Before start sendMessage returns an empty id; afterwards the listener hears the returned id with
// result 0.
TEST_F(PushClientTest, SendMessageNeedsAStartedClient) {
  EXPECT_EQ(push->sendMessage({1, 2}), "");
  start();
  const auto id = push->sendMessage({1, 2});
  loop->runUntilIdle();
  EXPECT_EQ(listener->heard.back(), "sent " + id + " 0");
}

// The listener is released before its queued news runs, and running the loop must not fail.
TEST_F(PushClientTest, ListenerThatIsGoneHearsNothing) {
  start();
  listener.reset();
  loop->runUntilIdle();  // nothing to crash on
  EXPECT_EQ(push->clientId(), "cid-1");
}

// The desktop client is built before the base SetUp launches the application. The tests advance
// the loop by the same 1.0 to reach its next scan.
class DesktopPushTest : public PushClientTest {
 protected:
  void SetUp() override {
    desktop = std::make_shared<DesktopPushClient>(spool, 1.0);
    PushClientTest::SetUp();
  }

  shop::testing::TempFolder temp{"device-push"};
  std::filesystem::path spool = temp / "spool";
  std::shared_ptr<DesktopPushClient> desktop;
};

// Only the owner may read, write or enter the spool folder; every group and other bit is clear.
TEST_F(DesktopPushTest, SpoolFolderIsOwnerOnly) {
  EXPECT_EQ(std::filesystem::status(spool).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

// Files waiting before start come out one per take, oldest first, as remote launch options even
// when dropped through the silent door. Once none are left, the take is an empty object.
TEST_F(DesktopPushTest, FilesWaitingAtStartBecomeLaunchOptionsOldestFirst) {
  ASSERT_TRUE(DesktopPushClient::drop(spool, DesktopPushClient::Door::Silent, "first"));
  ASSERT_TRUE(DesktopPushClient::drop(spool, DesktopPushClient::Door::Remote, "second"));
  EXPECT_EQ(desktop->takeLaunchOptions(), ScriptedPushClient::launchOptions("first"));
  EXPECT_EQ(desktop->takeLaunchOptions(), ScriptedPushClient::launchOptions("second"));
  EXPECT_EQ(desktop->takeLaunchOptions(), Json::object());
}

// Running the loop alone delivers nothing; only the clock advance triggers the scan. Remote and
// silent files reach the delegate, and the client payload is announced to the listener. Files stay
// until each payload is settled as taken.
TEST_F(DesktopPushTest, EachFileComesThroughTheDoorItNamesOnTheNextLook) {
  desktop->start("id", "key", "secret", listener);
  DesktopPushClient::drop(spool, DesktopPushClient::Door::Remote, "r");
  DesktopPushClient::drop(spool, DesktopPushClient::Door::Silent, "s");
  DesktopPushClient::drop(spool, DesktopPushClient::Door::ClientPayload, "c");
  loop->runUntilIdle();
  EXPECT_TRUE(delegate->events.empty());
  loop->advance(1.0);
  EXPECT_EQ(delegate->events, (Events{"remote r", "silent s"}));
  EXPECT_EQ(listener->heard.back(), "payload payload-1");
  EXPECT_FALSE(std::filesystem::is_empty(spool));
  for (const char* payload : {"r", "s", "c"}) desktop->settlePayload(payload, PayloadFate::Taken);
  EXPECT_TRUE(std::filesystem::is_empty(spool));
}

// A message handed over, at launch or by a scan, is not delivered again on the next scan and stays
// until settled. Settling as Later redelivers it at the next scan, and settling unknown text
// changes nothing. Settling as Taken removes its file, one at a time.
TEST_F(DesktopPushTest, AMessageHandedOverWaitsForTheAppsWordAndOneWantedLaterComesAgainAtTheNextLook) {
  DesktopPushClient::drop(spool, DesktopPushClient::Door::Remote, "at start");
  EXPECT_EQ(desktop->takeLaunchOptions(), ScriptedPushClient::launchOptions("at start"));
  desktop->start("id", "key", "secret", listener);
  DesktopPushClient::drop(spool, DesktopPushClient::Door::Remote, "running");
  loop->advance(1.0);
  loop->advance(1.0);
  EXPECT_EQ(delegate->events, (Events{"remote running"}));
  EXPECT_TRUE(desktop->keepsPayload("at start"));
  EXPECT_TRUE(desktop->keepsPayload("running"));
  EXPECT_FALSE(desktop->keepsPayload("never handed over"));
  desktop->settlePayload("at start", PayloadFate::Later);
  desktop->settlePayload("running", PayloadFate::Later);
  desktop->settlePayload("never handed over", PayloadFate::Taken);
  loop->advance(1.0);
  EXPECT_EQ(delegate->events, (Events{"remote running", "remote at start", "remote running"}));
  desktop->settlePayload("at start", PayloadFate::Taken);
  EXPECT_FALSE(desktop->keepsPayload("at start"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(spool), std::filesystem::directory_iterator()), 1);
  desktop->settlePayload("running", PayloadFate::Taken);
  EXPECT_TRUE(std::filesystem::is_empty(spool));
}

// A client-payload file is left alone while the client is not started. With push mode off, the
// next scan removes it without announcing it.
TEST_F(DesktopPushTest, ClientPayloadWaitsForTheStartAndPushOffDropsIt) {
  DesktopPushClient::drop(spool, DesktopPushClient::Door::ClientPayload, "c");
  loop->advance(1.0);
  EXPECT_FALSE(std::filesystem::is_empty(spool));
  desktop->start("id", "key", "secret", listener);
  desktop->setPushModeOff(true);
  loop->advance(1.0);
  EXPECT_TRUE(std::filesystem::is_empty(spool));
  EXPECT_EQ(listener->heard.back(), "push off");
}

// A JSON file naming an unknown door is removed with exactly one log line, while the .txt file is
// left in place. setSink returns the previous sink, which is put back afterwards.
TEST_F(DesktopPushTest, FileThatIsNoMessageIsRemovedWithALogLine) {
  std::ofstream(spool / "bad.json") << R"({"door":"window","payload":"x"})";
  std::ofstream(spool / "note.txt") << "left alone";
  Events logged;
  auto old = Log::setSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
  desktop->scanSpool();
  Log::setSink(old);
  EXPECT_FALSE(std::filesystem::exists(spool / "bad.json"));
  EXPECT_TRUE(std::filesystem::exists(spool / "note.txt"));
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_TRUE(delegate->events.empty());
}

// A spool file is judged by its own read: one whose open fails for want of a descriptor is no message to remove.
TEST_F(DesktopPushTest, AFileWhoseOpenFailsForWantOfADescriptorIsLeftInPlaceAndDeliveredAtTheNextLook) {
  std::ofstream(spool / "0.json") << R"({"door":"remote","payload":"kept"})";
  {
    // Within this scope, reading 0.json fails with EMFILE. The log is silenced during the scan,
    // and failed() shows the scan did try the file.
    const shop::testing::FailingOpens opens("0.json", shop::testing::FailingOpens::Of::Reading, EMFILE);
    const auto old = Log::setSink([](Log::Level, std::string_view) {});
    desktop->scanSpool();
    Log::setSink(old);
    EXPECT_EQ(opens.failed(), 1);
  }
  // The file survives the failed read and is delivered by the next scan.
  EXPECT_TRUE(std::filesystem::exists(spool / "0.json"));
  desktop->scanSpool();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"remote kept"}));
}

// A payload given as a JSON object is delivered as its serialised text.
TEST_F(DesktopPushTest, PayloadGivenAsJsonIsSentAsItsText) {
  std::ofstream(spool / "0.json") << R"({"door":"remote","payload":{"title":"t"}})";
  desktop->scanSpool();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{R"(remote {"title":"t"})"}));
}

}  // namespace
}  // namespace kit
