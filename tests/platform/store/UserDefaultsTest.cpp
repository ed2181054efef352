/*
 * Tests UserDefaults, a key-value store kept in a plist file, by changing values and then reading
 * them back through a second UserDefaults opened on the same file. Changes stay in memory until
 * the main run loop turns (runPending), synchronize() is called or the object is destroyed. Only
 * then is the file written, by replacing it whole. Failure cases use test helpers that make the
 * file unreadable, use up descriptors or fail chosen opens, and they swap the log sink to capture
 * or silence warnings, always restoring it before the test leaves. Other cases cover type
 * conversion, observers, damaged files and the shared standard instance.
 */
#include "platform/store/UserDefaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppContainer.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/BinaryPlistBuilder.h"
#include "tests/support/DescriptorsRunOut.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFile.h"

namespace kit {
namespace {

// Each test gets its own temporary folder. Members are built in declaration order, so the folder
// and the path exist before defaults is constructed over them.
class UserDefaultsTest : public ::testing::Test {
 protected:
  shop::testing::TempFolder temp{"kit-store"};
  std::filesystem::path file = temp / "preferences.plist";
  UserDefaults defaults{file};
};

TEST_F(UserDefaultsTest, ChangesReachTheDiskOnTheNextTurnAndAreReadBackOnReload) {
  defaults.setString("username", "玩家");
  defaults.setBool("isCountdown", true);
  defaults.setInteger("count", -42);
  defaults.setData("userCookies", Bytes{0, 1, 255});
  defaults.setString("cartnum", "3");
  // Removing a key set in the same turn leaves nothing of it to write, so the reloaded copy has no
  // cartnum.
  defaults.remove("cartnum");
  // runPending performs the write that the setters left for the next turn of the main loop.
  RunLoop::main()->runPending();

  const UserDefaults reloaded(file);
  EXPECT_EQ(reloaded.string("username"), "玩家");
  EXPECT_TRUE(reloaded.boolValue("isCountdown"));
  EXPECT_EQ(reloaded.integer("count"), -42);
  EXPECT_EQ(reloaded.data("userCookies"), (Bytes{0, 1, 255}));
  EXPECT_EQ(reloaded.object("cartnum"), std::nullopt);
}

// Reads convert between kinds: strings "0" and "YES" give false and true, any non-zero real is
// true, and a missing key gives false or 0.
TEST_F(UserDefaultsTest, ReadsValuesOfOtherTypesAsThePhoneDid) {
  defaults.setString("isPush", "0");
  defaults.setString("yes", "YES");
  // integer() reads the leading number past the space and drops the rest, so this gives 42.
  defaults.setString("number", " 42.9kg");
  defaults.setObject("real", 2.9);
  defaults.setBool("flag", true);
  EXPECT_FALSE(defaults.boolValue("isPush"));
  EXPECT_TRUE(defaults.boolValue("yes"));
  EXPECT_TRUE(defaults.boolValue("real"));
  EXPECT_FALSE(defaults.boolValue("missing"));
  EXPECT_EQ(defaults.integer("number"), 42);
  // A real is cut toward zero (2.9 gives 2), and true reads as 1.
  EXPECT_EQ(defaults.integer("real"), 2);
  EXPECT_EQ(defaults.integer("flag"), 1);
  EXPECT_EQ(defaults.integer("missing"), 0);
  // string() and data() do not convert: a number is no string, and a string is no data.
  EXPECT_EQ(defaults.string("real"), std::nullopt);
  EXPECT_EQ(defaults.data("number"), std::nullopt);
}

TEST_F(UserDefaultsTest, ObserversSeeTheOldAndNewValueOfTheirKeyOnly) {
  std::vector<std::tuple<std::string, Json, Json>> seen;
  const int token =
      defaults.addObserver("cartnum", [&](const std::string& key, const Json& oldValue, const Json& newValue) {
        // The callback runs after the store is updated, so reading the key inside it already gives
        // newValue; a removed key reads as null.
        EXPECT_EQ(defaults.object("cartnum").value_or(Json()), newValue);
        seen.emplace_back(key, oldValue, newValue);
      });
  defaults.setString("cartnum", "3");
  // Setting an equal value still notifies, with "3" as both the old and the new value.
  defaults.setString("cartnum", "3");
  // A change to another key reaches no observer of cartnum.
  defaults.setString("username", "someone");
  defaults.setString("cartnum", "5");
  defaults.remove("cartnum");
  // Removing a key that is already absent notifies no one, so the expected list ends with one
  // removal.
  defaults.remove("cartnum");
  defaults.removeObserver(token);
  // After removeObserver the callback is no longer called, so "7" is not recorded.
  defaults.setString("cartnum", "7");

  const std::vector<std::tuple<std::string, Json, Json>> expected = {
      {"cartnum", nullptr, "3"}, {"cartnum", "3", "3"}, {"cartnum", "3", "5"}, {"cartnum", "5", nullptr}};
  EXPECT_EQ(seen, expected);
}

TEST_F(UserDefaultsTest, NullRemovesAndAValueTheFileCannotHoldIsRefused) {
  defaults.setString("username", "a");
  defaults.setObject("username", nullptr);
  EXPECT_EQ(defaults.object("username"), std::nullopt);

  defaults.setString("cartnum", "3");
  std::vector<std::string> warnings;
  const auto oldSink = Log::setSink([&](Log::Level, std::string_view message) { warnings.emplace_back(message); });
  // An array holding null cannot be stored in the plist. The set is refused with exactly one
  // warning, and "3" stays both in memory and on disk after the turn.
  defaults.setObject("cartnum", Json::array({nullptr}));
  // The sink captures warnings by reference, so it is put back before the vector can go out of
  // scope.
  Log::setSink(oldSink);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(defaults.string("cartnum"), "3");
  RunLoop::main()->runPending();
  EXPECT_EQ(UserDefaults(file).string("cartnum"), "3");
}

// Returns the file's inode number, or 0 when stat fails, for example when the file does not exist.
ino_t fileNumber(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Each write goes to a new file renamed over the old one: a new file number is a new write.
TEST_F(UserDefaultsTest, WritesOnceATurnAndNothingWhenNoValueChanged) {
  defaults.setString("username", "a");
  defaults.setString("cartnum", "3");
  // Nothing is written before the loop turns.
  EXPECT_FALSE(std::filesystem::exists(file));
  RunLoop::main()->runPending();
  EXPECT_EQ(UserDefaults(file).string("cartnum"), "3");
  const auto written = fileNumber(file);

  defaults.setString("username", "a");
  defaults.setString("cartnum", "3");
  RunLoop::main()->runPending();
  // Every value equals the stored one, so the turn writes nothing and the inode is unchanged.
  EXPECT_EQ(fileNumber(file), written);

  defaults.setString("cartnum", "4");
  RunLoop::main()->runPending();
  EXPECT_NE(fileNumber(file), written);
  EXPECT_EQ(UserDefaults(file).string("cartnum"), "4");
}

TEST_F(UserDefaultsTest, WhatChangedIsWrittenWhenTheDefaultsGoBeforeTheLoopTurns) {
  {
    // The destructor writes what is still pending, even though the loop never turned.
    UserDefaults shortLived(file);
    shortLived.setString("username", "a");
  }
  EXPECT_EQ(UserDefaults(file).string("username"), "a");
}

// Six hundred keys valued with one text of 64 KiB, which libplist would copy six hundred times: 39 MB from a file
// of 72 KB.
Bytes defaultsNamingOneTextOverAndOver() {
  using B = shop::testing::BinaryPlistBuilder;
  B builder;
  std::vector<std::uint32_t> refs;
  // The first 600 refs name objects 2 to 601, which are the key strings added after the text.
  for (std::uint32_t key = 2; key < 602; ++key) refs.push_back(key);
  // The next 600 refs all name object 1, the long text, so every key shares one value.
  refs.insert(refs.end(), 600, 1);
  // Object 0 is the top container that holds the refs. The order of the adds fixes the object
  // numbers the refs point to.
  builder.add(B::container(0xD, refs));
  builder.add(B::scalar(0x5, std::string(64 * 1024, 'v')));
  for (int key = 0; key < 600; ++key) builder.add(B::scalar(0x5, "key" + std::to_string(key)));
  return builder.build();
}

TEST_F(UserDefaultsTest, ADamagedFileIsKeptAsideAtStart) {
  const Bytes garbage = {'b', 'r', 'o', 'k', 'e', 'n'};
  const std::string entity =
      "<!DOCTYPE plist [<!ENTITY a \"x\">]><plist><dict><key>k</key><string>&a;</string></dict></plist>";
  const Bytes declaresAnEntity(entity.begin(), entity.end());
  // The four damaged inputs are plain bytes, 90,000 nested arrays, XML that declares an entity,
  // and the file that repeats one text 600 times. Each one must be set aside byte for byte and
  // replaced by a new file.
  for (const Bytes& damaged : {garbage, shop::testing::BinaryPlistBuilder::nestedArrays(90'000), declaresAnEntity,
                               defaultsNamingOneTextOverAndOver()}) {
    // The copy set aside by the previous pass is removed, so the read below checks only this
    // pass's copy.
    std::filesystem::remove(temp / "preferences.plist.damaged");
    ASSERT_TRUE(AtomicFile::write(file, damaged));
    UserDefaults started(file);
    started.setString("username", "a");
    RunLoop::main()->runPending();
    EXPECT_EQ(UserDefaults(file).string("username"), "a");
    EXPECT_EQ(AtomicFile::read(temp / "preferences.plist.damaged"), damaged);
  }
}

TEST_F(UserDefaultsTest, AnUnreadableFileIsLeftAloneAndEveryWriteFails) {
  defaults.setString("username", "a");
  ASSERT_TRUE(defaults.synchronize());
  const auto before = AtomicFile::read(file);
  std::vector<std::string> warnings;
  const auto oldSink = Log::setSink([&](Log::Level, std::string_view message) { warnings.emplace_back(message); });
  {
    shop::testing::UnreadableFile unreadable(file);
    // When the thread can read files of any mode (for example as root), the test is skipped, with
    // the sink restored first.
    if (!unreadable.holds()) {
      Log::setSink(oldSink);
      GTEST_SKIP() << "this thread reads files of any mode";
    }
    UserDefaults started(file);
    // Values already on disk are not seen, because the file could not be read.
    EXPECT_EQ(started.string("username"), std::nullopt);
    started.setString("cartnum", "3");
    // Writing is refused, so the file keeps exactly the bytes it had before.
    EXPECT_FALSE(started.synchronize());
  }
  Log::setSink(oldSink);
  EXPECT_FALSE(warnings.empty());
  EXPECT_EQ(AtomicFile::read(file), before);
}

TEST_F(UserDefaultsTest, DefaultsStartedOverAnUnreadableFileNeverWriteItEvenOnceItCanBeReadAgain) {
  defaults.setString("userCookies", "kept");
  ASSERT_TRUE(defaults.synchronize());
  const auto before = AtomicFile::read(file);
  const auto oldSink = Log::setSink([](Log::Level, std::string_view) {});
  std::optional<UserDefaults> started;
  {
    shop::testing::UnreadableFile unreadable(file);
    if (!unreadable.holds()) {
      Log::setSink(oldSink);
      GTEST_SKIP() << "this thread reads files of any mode";
    }
    // The defaults are constructed while the file is unreadable; leaving the scope makes the file
    // readable again.
    started.emplace(file);
  }
  started->setString("cartnum", "3");
  RunLoop::main()->runPending();
  // Even with the file readable again, these defaults refuse to write it.
  EXPECT_FALSE(started->synchronize());
  // Destroying the defaults here gives the destructor its chance to write before the file is
  // compared.
  started.reset();
  Log::setSink(oldSink);
  EXPECT_EQ(AtomicFile::read(file), before);
  EXPECT_EQ(UserDefaults(file).string("userCookies"), "kept");
}

using shop::testing::FailingOpens;

TEST_F(UserDefaultsTest, AMissingFileMetWithNoDescriptorFreeIsMissingAndWrittenOnTheFirstChange) {
  std::optional<UserDefaults> started;
  {
    const shop::testing::DescriptorsRunOut exhausted;
    // With no descriptor free, the missing file is taken as absent and not as damaged, so the
    // first change still creates it.
    started.emplace(temp / "fresh.plist");
  }
  started->setString("username", "a");
  RunLoop::main()->runPending();
  EXPECT_EQ(UserDefaults(temp / "fresh.plist").string("username"), "a");
}

// Defaults whose file could not be opened at start look at it again before they write: what it holds is kept under
// this run's changes, and while it still cannot be opened nothing is written over it.
TEST_F(UserDefaultsTest, AFileNotOpenedAtStartIsLookedAtAgainAndKeptUnderThisRunsChanges) {
  defaults.setString("username", "kept");
  defaults.setString("cartnum", "3");
  defaults.setString("isPush", "0");
  ASSERT_TRUE(defaults.synchronize());
  const auto before = AtomicFile::read(file);
  const auto oldSink = Log::setSink([](Log::Level, std::string_view) {});
  {
    // The open at start and the one before the first write fail; the next write finds the file.
    const FailingOpens opens(file.filename(), FailingOpens::Of::Reading, EMFILE, {1, 2});
    UserDefaults started(file);
    EXPECT_EQ(started.string("username"), std::nullopt);
    started.setString("cartnum", "5");
    started.remove("isPush");
    // The second open also fails, so the write is refused and the file is untouched.
    EXPECT_FALSE(started.synchronize());
    EXPECT_EQ(AtomicFile::read(file), before);
    started.setString("isCountdown", "1");
    // The third open succeeds, and the file's values are read under this run's changes: username
    // comes from disk, cartnum becomes 5, isPush is gone and isCountdown is added.
    EXPECT_TRUE(started.synchronize());
    EXPECT_EQ(started.string("username"), "kept");
  }
  Log::setSink(oldSink);
  const UserDefaults reloaded(file);
  EXPECT_EQ(reloaded.string("username"), "kept");
  EXPECT_EQ(reloaded.string("cartnum"), "5");
  EXPECT_EQ(reloaded.object("isPush"), std::nullopt);
  EXPECT_EQ(reloaded.string("isCountdown"), "1");
}

TEST_F(UserDefaultsTest, StandardLivesInTheCurrentContainersPreferences) {
  auto container = std::make_shared<AppContainer>(temp / "app");
  AppContainer::setCurrent(container);
  // Clearing the standard instance makes standard() create a new one inside the current
  // container's preferences folder.
  UserDefaults::setStandard(nullptr);
  UserDefaults::standard()->setString("username", "u");
  RunLoop::main()->runPending();
  EXPECT_EQ(UserDefaults(container->preferences() / "preferences.plist").string("username"), "u");

  auto mine = std::make_shared<UserDefaults>(file);
  UserDefaults::setStandard(mine);
  // A standard instance that was set is returned as the same shared pointer.
  EXPECT_EQ(UserDefaults::standard(), mine);

  // Both globals are reset so later tests start without this container or instance.
  UserDefaults::setStandard(nullptr);
  AppContainer::setCurrent(nullptr);
}

}  // namespace
}  // namespace kit
