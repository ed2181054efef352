/*
 * Covers the desktop push spool, where each message is a file dropped into a folder through one of
 * three doors. The app takes spool files at launch, through takeLaunchOptions, and at each look,
 * where one advance(1.0) is one look. A message the store takes is saved and its file is deleted.
 * While the store is blocked or failing, the file stays in the spool and the cause is logged once.
 * Once the blocker is removed or the fault scope ends, advancePastTheLongestWait lets the next try
 * store the message. For a message to be waiting at start, the test must drop it before launch.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frame/RetrySpacing.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/device/PushClient.h"
#include "platform/store/AtomicFile.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"
#include "tests/frame/PushIntakeTest.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/PushSpoolFixture.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/UnreadableFile.h"

namespace shop::testing {
namespace {

using SpoolDoor = kit::DesktopPushClient::Door;

// A person on the desktop drops push messages into the spool folder; the app polls it once a second.
class PushIntakeSpool : public PushSpoolFixture<PushIntakeTest> {
 protected:
  // std::filesystem::is_empty on a folder is true when it has no entries, so a leftover file of
  // any name makes it false.
  bool spoolIsEmpty() const { return std::filesystem::is_empty(spool); }
  std::ptrdiff_t spoolFiles() const {
    // Counts every entry directly in the spool folder, without recursing, whatever its name or
    // kind.
    return std::distance(std::filesystem::directory_iterator(spool), std::filesystem::directory_iterator());
  }
  // The tries of a store that keeps refusing are spaced out: past the longest wait, the next look tries it again.
  void advancePastTheLongestWait() { advance(RetrySpacing::kLongestWait); }
  // Counts lines, not occurrences, so a line holding the text twice counts once. The log keeps
  // earlier lines, so callers compare counts taken before and after.
  std::ptrdiff_t logLinesHolding(const std::string& text) const {
    const auto lines = logLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Same count as logLinesHolding, keyed on the message store's file name. That is how a test
  // checks the store's trouble was said exactly once.
  std::ptrdiff_t logLinesNamingTheStore() const {
    const auto lines = logLines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find(local_store::kMessageFile) != std::string::npos;
    });
  }
};

// What can stand in the message store's place and make it unreadable, to root as well.
struct StoreBlocker {
  const char* name;
  // Returns true only when the blocker was made. create_directory returns false if the path
  // already exists, which is why each use deletes the store first.
  std::function<bool(const std::filesystem::path&)> block;
};

// Each entry puts a non-file at the store's path; the FIFO gets owner read and write only.
const std::vector<StoreBlocker> kStoreBlockers = {
    {"folder", [](const std::filesystem::path& store) { return std::filesystem::create_directory(store); }},
    {"FIFO", [](const std::filesystem::path& store) { return ::mkfifo(store.c_str(), S_IRUSR | S_IWUSR) == 0; }},
};

struct NamedDoor {
  const char* name;
  SpoolDoor door;
};

// Pairs each spool door with a name, so SCOPED_TRACE can tell which door a failure came from.
const std::vector<NamedDoor> kSpoolDoors = {
    {"client", SpoolDoor::ClientPayload}, {"remote", SpoolDoor::Remote}, {"silent", SpoolDoor::Silent}};

std::filesystem::path messageStore() {
  return ICDataHelper::docPath() / local_store::kMessageFile;
}

// Three drops and a single look: the one poll takes all three, stores them in drop order and
// refreshes the counter once per message.
TEST_F(PushIntakeSpool, AMessageDroppedAtEveryDoorLandsInTheMessageStore) {
  launch();
  const auto screen = pushRefreshCounter();
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::ClientPayload, R"({"title":"one"})"));
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"two"})"));
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Silent, R"({"title":"three"})"));
  advance(1.0);
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "one"}}, {{"title", "two"}}, {{"title", "three"}}}));
  EXPECT_EQ(screen->refreshes, 3);
  EXPECT_TRUE(spoolIsEmpty());
}

TEST_F(PushIntakeSpool, AMessageWaitingAtStartIsTheLaunchNotification) {
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"waiting","url":"u"})"));
  // The message was dropped before launch, so it reaches the app as the launch options. It is
  // stored during launch itself, with no look needed.
  launch(desktop->takeLaunchOptions());
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "waiting"}, {"url", "u"}}}));
  EXPECT_TRUE(spoolIsEmpty());
}

// A refused launch message still has its file removed, so it is not offered again at the next
// look.
TEST_F(PushIntakeSpool, AMessageNestedTooDeepWaitingAtStartIsRefusedAndTheSpoolEmptied) {
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, deepMessage()));
  launch(desktop->takeLaunchOptions());
  EXPECT_TRUE(showedFormatError());
  EXPECT_EQ(storedMessages(), kit::Json::array());
  EXPECT_TRUE(spoolIsEmpty());
}

TEST_F(PushIntakeSpool, ASpoolFileNestedTooDeepIsDropped) {
  launch();
  // The spool file is built by hand with the deep payload embedded as raw JSON, not as a string.
  // This makes the spool file itself nested past the limit.
  const std::string file = R"({"door":"remote","payload":)" + deepMessage() + "}";
  ASSERT_TRUE(kit::AtomicFile::write(spool / "0-deep.json", kit::Bytes(file.begin(), file.end())));
  advance(1.0);
  EXPECT_EQ(storedMessages(), kit::Json::array());
  EXPECT_TRUE(spoolIsEmpty());
}

// The locked file is written before the drop and made unreadable before launch. It therefore takes
// part in both the launch intake and the later looks.
TEST_F(PushIntakeSpool, AnUnreadableSpoolFileIsLeftInPlaceAndTheOthersAreTaken) {
  const auto unreadable = spool / "0-unreadable.json";
  const std::string file = R"({"door":"remote","payload":"{\"title\":\"locked\"}"})";
  ASSERT_TRUE(kit::AtomicFile::write(unreadable, kit::Bytes(file.begin(), file.end())));
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"at start"})"));
  const UnreadableFile locked(unreadable);
  // holds() is false when the process can read files whatever their mode, for example as root, so
  // the test cannot show anything there.
  if (!locked.holds()) GTEST_SKIP() << "this process reads files whatever their mode";
  launch(desktop->takeLaunchOptions());
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::ClientPayload, R"({"title":"later"})"));
  // Two looks after launch let the locked file be met twice; the count below expects one log line,
  // not one per look.
  advance(1.0);
  advance(1.0);
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "at start"}}, {{"title", "later"}}}));
  EXPECT_TRUE(std::filesystem::exists(unreadable));
  const auto lines = logLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("0-unreadable.json") != std::string::npos; }),
            1);
}

// Each blocker round deletes the store, so its stored messages are only that round's three.
TEST_F(PushIntakeSpool, WhileTheStoreCannotBeReadMessagesWaitInTheSpoolSaidOnceAndAreStoredOnceItCanBe) {
  launch();
  const auto screen = pushRefreshCounter();
  for (const auto& blocker : kStoreBlockers) {
    SCOPED_TRACE(blocker.name);
    ASSERT_TRUE(ICDataHelper::DeleteFile(messageStore()));
    ASSERT_TRUE(blocker.block(messageStore()));
    const auto saidBefore = logLinesNamingTheStore();
    const auto refreshesBefore = screen->refreshes;
    const std::string title = blocker.name;
    ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::ClientPayload, R"({"title":"one )" + title + R"("})"));
    ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"two )" + title + R"("})"));
    ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Silent, R"({"title":"three )" + title + R"("})"));
    for (int poll = 0; poll < 3; ++poll) advance(1.0);
    // Three looks with the store blocked: all three files stay, the store is named in one new log
    // line, and the screen is not refreshed.
    EXPECT_EQ(spoolFiles(), 3);
    EXPECT_EQ(logLinesNamingTheStore() - saidBefore, 1);
    EXPECT_EQ(screen->refreshes, refreshesBefore);

    // remove works for both an empty folder and a FIFO. The store path is then free, and the next
    // try after the longest wait stores all three in drop order.
    ASSERT_TRUE(std::filesystem::remove(messageStore()));
    advancePastTheLongestWait();
    EXPECT_EQ(
        storedMessages(),
        kit::Json::array({{{"title", "one " + title}}, {{"title", "two " + title}}, {{"title", "three " + title}}}));
    EXPECT_TRUE(spoolIsEmpty());
    EXPECT_EQ(screen->refreshes, refreshesBefore + 3);
  }
}

// Each round blocks the store with a folder, drops one 64 KiB message and measures heap growth
// after 10 and 100 looks against the heap after the first look.
TEST_F(PushIntakeSpool, AMessageWaitingForTheStoreIsHeldOnceHoweverOftenTheClientLooks) {
  launch();
  // Far above what a look leaves on the heap (nothing), and small enough that three hundred looks parse it quickly.
  constexpr std::ptrdiff_t kContentBytes = 64 * 1024;
  const std::string content(kContentBytes, 'x');
  for (const auto& [name, door] : kSpoolDoors) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ICDataHelper::DeleteFile(messageStore()));
    ASSERT_TRUE(std::filesystem::create_directory(messageStore()));
    const auto saidBefore = logLinesNamingTheStore();
    const kit::Json message = {{"title", name}, {"content", content}};
    ASSERT_TRUE(kit::DesktopPushClient::drop(spool, door, message.dump()));
    advance(1.0);
    const auto heldAfterOneLook = static_cast<std::ptrdiff_t>(heapBytesInUse());
    const auto callsAfterOneLook = desktop->calls().size();
    int looked = 1;
    // looked starts at 1, so the first pass runs 9 more looks and the second 90, for 100 looks in
    // total. Growth must stay under one content size at both checkpoints.
    for (const int looks : {10, 100}) {
      for (; looked < looks; ++looked) advance(1.0);
      EXPECT_LT(static_cast<std::ptrdiff_t>(heapBytesInUse()) - heldAfterOneLook, kContentBytes)
          << "after " << looks << " looks";
    }
    // Looks after the first make no further desktop client calls while the message waits.
    EXPECT_EQ(desktop->calls().size(), callsAfterOneLook);
    EXPECT_EQ(spoolFiles(), 1);
    EXPECT_EQ(logLinesNamingTheStore() - saidBefore, 1);

    ASSERT_TRUE(std::filesystem::remove(messageStore()));
    advancePastTheLongestWait();
    EXPECT_EQ(storedMessages(), kit::Json::array({message}));
    EXPECT_TRUE(spoolIsEmpty());
  }
}

TEST_F(PushIntakeSpool, AMessageWaitingAtStartWhileTheStoreCannotBeReadStaysAndIsStoredAtTheNextLook) {
  // The store path is a folder before launch, so the launch intake cannot store the waiting
  // message. The log is fresh, so the store is named exactly once.
  ASSERT_TRUE(std::filesystem::create_directories(messageStore()));
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"waiting"})"));
  launch(desktop->takeLaunchOptions());
  advance(1.0);
  EXPECT_EQ(spoolFiles(), 1);
  EXPECT_EQ(logLinesNamingTheStore(), 1);
  ASSERT_TRUE(std::filesystem::remove(messageStore()));
  advancePastTheLongestWait();
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "waiting"}}}));
  EXPECT_TRUE(spoolIsEmpty());
}

// A message the store did not take stays in the spool, the cause said once, and the store is tried seldom while it
// keeps refusing: in a minute of looks, seven tries at most, each opening the store to read at most twice (the load
// and the write's look at what it replaces). Once the store takes messages again, the message is stored once.
TEST_F(PushIntakeSpool, AMessageTheStoreDidNotTakeWaitsInTheSpoolAndIsStoredOnceTheStoreTakesItAgain) {
  launch();
  const auto screen = pushRefreshCounter();
  kit::Json stored = kit::Json::array();
  for (const auto& fault : kStoreFaults) {
    for (const auto& [doorName, door] : kSpoolDoors) {
      SCOPED_TRACE(std::string(fault.name) + ", " + doorName);
      // The cause is matched with its parentheses, as the log writes it. Each pair logs it anew
      // because a successful store resets the causes already told.
      const std::string cause = std::string("(") + std::strerror(fault.error) + ")";
      const auto saidBefore = logLinesHolding(cause);
      const auto refreshesBefore = screen->refreshes;
      const kit::Json message = {{"title", std::string(fault.name) + " " + doorName}};
      {
        const FailingOpens opens(local_store::kMessageFile, fault.of, fault.error);
        ASSERT_TRUE(kit::DesktopPushClient::drop(spool, door, message.dump()));
        for (int look = 0; look < 60; ++look) advance(1.0);
        EXPECT_GE(opens.failed(), 1);
        EXPECT_LE(opens.reads(), 2 * 7);
        EXPECT_EQ(spoolFiles(), 1);
        EXPECT_EQ(logLinesHolding(cause) - saidBefore, 1);
        EXPECT_EQ(screen->refreshes, refreshesBefore);
      }
      // Leaving the scope ends the fault. After the longest wait the next look stores this pair's
      // message after the earlier ones, with one refresh.
      advancePastTheLongestWait();
      stored.push_back(message);
      EXPECT_EQ(storedMessages(), stored);
      EXPECT_TRUE(spoolIsEmpty());
      EXPECT_EQ(screen->refreshes, refreshesBefore + 1);
    }
  }
}

TEST_F(PushIntakeSpool, AMessageWaitingAtStartOnAFullDiskStaysAndIsStoredOnceThereIsSpace) {
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::Remote, R"({"title":"waiting"})"));
  {
    // Writes to the store fail with ENOSPC from before launch, while reads still work, so
    // storedMessages sees an empty list.
    const FailingOpens opens(local_store::kMessageFile, FailingOpens::Of::Writing, ENOSPC);
    launch(desktop->takeLaunchOptions());
    advance(1.0);
    EXPECT_EQ(spoolFiles(), 1);
    EXPECT_EQ(storedMessages(), kit::Json::array());
  }
  // Checked after the scope closes; launch and the one look together logged the full disk once.
  EXPECT_EQ(logLinesHolding(std::strerror(ENOSPC)), 1);
  advancePastTheLongestWait();
  EXPECT_EQ(storedMessages(), kit::Json::array({{{"title", "waiting"}}}));
  EXPECT_TRUE(spoolIsEmpty());
}

// Messages sharing one body with a character XML cannot carry are stored with the body written once; past what a
// read of the store builds, a message waits for a store that holds less.
TEST_F(PushIntakeSpool, AMessagePastTheStoresSizeBudgetWaitsForAFreshStore) {
  // A 64 KiB body ending in a vertical tab. 511 records of it fill the store so that one more
  // message goes past the store's size budget.
  const std::string body = std::string(64 * 1024, 'x') + "\v";
  kit::Json records = kit::Json::array();
  for (int i = 0; i < 511; ++i) records.push_back({{"title", std::to_string(i)}, {"content", body}});
  ASSERT_TRUE(ICDataHelper::SaveFileWithName(local_store::kMessageFile, records));
  launch();
  const kit::Json message = {{"title", "over"}, {"content", body}};
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::ClientPayload, message.dump()));
  for (int look = 0; look < 60; ++look) advance(1.0);
  EXPECT_EQ(spoolFiles(), 1);
  // Sixty looks log the budget cause once and keep the file. Removing the store lets a fresh store
  // take the message.
  EXPECT_EQ(logLinesHolding("(over the size budget of a store)"), 1);

  ASSERT_TRUE(std::filesystem::remove(messageStore()));
  advancePastTheLongestWait();
  EXPECT_EQ(storedMessages(), kit::Json::array({message}));
  EXPECT_TRUE(spoolIsEmpty());
}

// With push switched off the spool is still emptied, but nothing reaches the store.
TEST_F(PushIntakeSpool, WithPushSwitchedOffADroppedMessageIsDiscarded) {
  defaults().setString(local_store::kIsPush, "0");
  launch();
  ASSERT_TRUE(kit::DesktopPushClient::drop(spool, SpoolDoor::ClientPayload, R"({"title":"one"})"));
  advance(1.0);
  EXPECT_EQ(storedMessages(), kit::Json::array());
  EXPECT_TRUE(spoolIsEmpty());
}

}  // namespace
}  // namespace shop::testing
