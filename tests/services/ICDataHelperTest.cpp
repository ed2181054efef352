/*
 * Exercises the plist-backed message store in the documents folder. DataSaveDictWith appends a
 * message unless an equal one is already stored; the key lookups and deletes act on the stored
 * array; the file helpers create, list and delete files. The tests pin down the failure rules too.
 * A failed write answers false. A file that holds no message array is copied to a .damaged file
 * before a fresh store is written. A file that cannot be read is never replaced. A store at its
 * size budget turns away further messages with a reason. Save results convert to bool and also
 * carry an outcome and a write status.
 */
#include "services/ICDataHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TemporaryAppContainer.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"
#include "tests/support/BinaryPlistBuilder.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/StoreFaults.h"
#include "tests/support/UnreadableFile.h"

namespace shop {
namespace {

using ICDataHelperTest = TemporaryAppContainer;

// Every test uses this one store name; the set-aside copy is this name with ".damaged" appended.
constexpr char kFile[] = "GTMessage.plist";

// Messages differ only by date, so the date serves as the key in the delete and lookup tests.
kit::Json message(const char* date) {
  return {{"title", "到货"}, {"content", "新游戏"}, {"date", date}, {"url", "http://shop/products/1"}};
}

TEST_F(ICDataHelperTest, KeepsDistinctMessagesInArrivalOrderAndAnEqualOneOnce) {
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("2"), kFile));
  // The same members in another order compare equal as JSON. Saving this one reports AlreadyThere,
  // and the store keeps its two entries.
  const kit::Json reordered = {
      {"url", "http://shop/products/1"}, {"date", "1"}, {"content", "新游戏"}, {"title", "到货"}};
  EXPECT_EQ(ICDataHelper::DataSaveDictWith(reordered, kFile).outcome, ICDataHelper::Saved::Outcome::AlreadyThere);
  restartStore();
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("1"), message("2")}));
}

TEST_F(ICDataHelperTest, AMessageWithANullMemberIsKeptWithoutIt) {
  kit::Json withNull = message("3");
  // The null member is dropped before storing. The second save therefore finds an equal message
  // and answers false, and the stored entry is the message without url.
  withNull["url"] = nullptr;
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(withNull, kFile));
  EXPECT_FALSE(ICDataHelper::DataSaveDictWith(withNull, kFile));
  withNull.erase("url");
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({withNull}));
}

TEST_F(ICDataHelperTest, SaveAnswersFalseWhenTheWriteFails) {
  // A non-empty directory at the store's path makes the write fail, so the save must answer false
  // rather than success.
  std::filesystem::create_directories(documents() / kFile / "inside");
  EXPECT_FALSE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
}

TEST_F(ICDataHelperTest, DeletingByKeyRemovesEveryCopyOfTheFirstMatch) {
  const kit::Json copy = message("1");
  // Seeds two identical copies among other messages. Deleting date "1" removes both copies and
  // leaves "0" and "2" in their order.
  ASSERT_TRUE(ICDataHelper::SaveFileWithName(kFile, kit::Json::array({message("0"), copy, message("2"), copy})));
  EXPECT_TRUE(ICDataHelper::DataDeleteDictWithKey("date", "1", kFile));
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("0"), message("2")}));
  EXPECT_EQ(ICDataHelper::DataGetDictWithKey("date", "2", kFile), message("2"));
  EXPECT_EQ(ICDataHelper::DataGetDictWithKey("date", "1", kFile), std::nullopt);
}

TEST_F(ICDataHelperTest, DeletingWithoutAMatchLeavesAnUnreadableStoreAlone) {
  const kit::Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'};
  // With no matching message nothing is written, so the unreadable bytes stay as they were while
  // the call still answers true.
  ASSERT_TRUE(kit::AtomicFile::write(documents() / kFile, garbage));
  EXPECT_TRUE(ICDataHelper::DataDeleteDictWithKey("date", "1", kFile));
  EXPECT_EQ(kit::AtomicFile::read(documents() / kFile), garbage);
}

TEST_F(ICDataHelperTest, ADamagedStoreIsKeptAsideBeforeAFreshOneIsWritten) {
  const kit::Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'};
  const auto dictionary = kit::PropertyList::toBytes(kit::Json{{"title", "t"}});
  // Three kinds of damage, each of which must be set aside: bytes that are no property list, a
  // list whose root is a dictionary rather than an array, and arrays nested 90,000 deep.
  for (const auto& damaged : {garbage, *dictionary, testing::BinaryPlistBuilder::nestedArrays(90'000)}) {
    // Clears the folder so that a .damaged file left by the previous round cannot satisfy this
    // round's check.
    std::filesystem::remove_all(documents());
    std::filesystem::create_directories(documents());
    ASSERT_TRUE(kit::AtomicFile::write(documents() / kFile, damaged));
    EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
    EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("1")}));
    EXPECT_EQ(kit::AtomicFile::read(documents() / "GTMessage.plist.damaged"), damaged);
  }
}

TEST_F(ICDataHelperTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
  ASSERT_TRUE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
  const auto before = kit::AtomicFile::read(documents() / kFile);
  {
    // Removes read access for this scope. A thread that can read files of any mode cannot show the
    // rule, so the test skips there.
    testing::UnreadableFile unreadable(documents() / kFile);
    if (!unreadable.holds()) GTEST_SKIP() << "this thread reads files of any mode";
    EXPECT_FALSE(ICDataHelper::DataSaveDictWith(message("2"), kFile));
    // Even a full overwrite with an empty array is refused while the old contents cannot be read.
    EXPECT_FALSE(ICDataHelper::SaveFileWithName(kFile, kit::Json::array()));
  }
  // Once read access returns, the bytes are unchanged and no .damaged file exists, so an
  // unreadable store is not handled like a damaged one.
  EXPECT_EQ(kit::AtomicFile::read(documents() / kFile), before);
  EXPECT_FALSE(std::filesystem::exists(documents() / "GTMessage.plist.damaged"));
}

TEST_F(ICDataHelperTest, CreateFileUsesTheFullPathAndKeepsTheWorkingDirectory) {
  const auto before = std::filesystem::current_path();
  const auto folder = root_ / "made";
  std::filesystem::create_directory(folder);
  // CreateFile is given the folder path directly, and the working directory is checked afterwards
  // to be unchanged.
  EXPECT_TRUE(ICDataHelper::CreateFile(folder, "empty.txt"));
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(std::filesystem::file_size(folder / "empty.txt"), 0u);
  EXPECT_EQ(ICDataHelper::GetFilesName(root_ / "made"), std::vector<std::filesystem::path>{"empty.txt"});
  // A folder that does not exist makes creation fail.
  EXPECT_FALSE(ICDataHelper::CreateFile(root_ / "missing", "empty.txt"));
}

TEST_F(ICDataHelperTest, DeleteFileFailsOnlyWhenSomethingStaysBehind) {
  // Deleting an absent file counts as success, since nothing stays behind.
  EXPECT_TRUE(ICDataHelper::DeleteFile(documents() / "absent.plist"));
  std::ofstream(documents() / "present.plist") << "x";
  EXPECT_TRUE(ICDataHelper::DeleteFile(documents() / "present.plist"));
  EXPECT_FALSE(std::filesystem::exists(documents() / "present.plist"));
}

using testing::FailingOpens;
using testing::kStoreFaults;

TEST_F(ICDataHelperTest, AMessageTheStoreCouldNotTakeIsNotWrittenSaysWhyAndLeavesTheStoreAsItWas) {
  ASSERT_TRUE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
  const auto before = kit::AtomicFile::read(documents() / kFile);
  // Each fault makes opening the store file fail with its errno while the FailingOpens guard
  // lives. The save must report NotWritten, not a refusal, and give strerror of that errno as the
  // reason.
  for (const auto& fault : kStoreFaults) {
    SCOPED_TRACE(fault.name);
    {
      const FailingOpens opens(kFile, fault.of, fault.error);
      const auto saved = ICDataHelper::DataSaveDictWith(message("2"), kFile);
      EXPECT_EQ(saved.outcome, ICDataHelper::Saved::Outcome::NotWritten);
      EXPECT_FALSE(saved.write.isRefused());
      EXPECT_EQ(saved.write.reason(), std::strerror(fault.error));
    }
    // Checked after the guard is gone, so the store is read normally here.
    EXPECT_EQ(kit::AtomicFile::read(documents() / kFile), before);
  }
  // No fault sent the store to .damaged. Once the faults stop, the same message is accepted as
  // usual.
  EXPECT_FALSE(std::filesystem::exists(documents() / "GTMessage.plist.damaged"));
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("2"), kFile));
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("1"), message("2")}));
}

// Messages sharing one body with a character XML cannot carry are stored in the binary form, which writes the body
// once; past what a read builds, no more are taken, until the store is a fresh one. A message past it all by itself
// would never be taken and is refused for good.
TEST_F(ICDataHelperTest, AStoreAtItsSizeBudgetTakesNoMoreWhileAFreshOneDoes) {
  // 65,536 x's plus a vertical tab make a 65,537-character body, and all 511 records share it.
  const std::string body = std::string(64 * 1024, 'x') + "\v";
  kit::Json records = kit::Json::array();
  for (int i = 0; i < 511; ++i) records.push_back({{"title", std::to_string(i)}, {"content", body}});
  ASSERT_TRUE(ICDataHelper::SaveFileWithName(kFile, records));
  const kit::Json over = {{"title", "over"}, {"content", body}};
  const auto saved = ICDataHelper::DataSaveDictWith(over, kFile);
  EXPECT_EQ(saved.outcome, ICDataHelper::Saved::Outcome::NotWritten);
  EXPECT_FALSE(saved.write.isRefused());
  EXPECT_EQ(saved.write.reason(), "over the size budget of a store");
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile)->size(), 511u);

  // 600 copies of the body in a single message. isRefused separates this permanent refusal from
  // the NotWritten result above, whose write was not refused.
  const kit::Json pastItAlone = {{"title", "alone"}, {"content", kit::Json(std::vector<std::string>(600, body))}};
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(pastItAlone, kFile).write.isRefused());

  // Deleting the file leaves a fresh store, and it takes the message that was turned away a moment
  // ago.
  ASSERT_TRUE(ICDataHelper::DeleteFile(documents() / kFile));
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(over, kFile));
}

}  // namespace
}  // namespace shop
