#include "services/ICDataHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TemporaryAppContainer.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"
#include "tests/support/BinaryPlistBuilder.h"
#include "tests/support/UnreadableFile.h"

namespace shop {
namespace {

using ICDataHelperTest = TemporaryAppContainer;

constexpr char kFile[] = "GTMessage.plist";

kit::Json message(const char* date) {
  return {{"title", "到货"}, {"content", "新游戏"}, {"date", date}, {"url", "http://shop/products/1"}};
}

TEST_F(ICDataHelperTest, KeepsDistinctMessagesInArrivalOrderAndAnEqualOneOnce) {
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(message("2"), kFile));
  const kit::Json reordered = {
      {"url", "http://shop/products/1"}, {"date", "1"}, {"content", "新游戏"}, {"title", "到货"}};
  EXPECT_FALSE(ICDataHelper::DataSaveDictWith(reordered, kFile));
  restartStore();
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("1"), message("2")}));
}

TEST_F(ICDataHelperTest, AMessageWithANullMemberIsKeptWithoutIt) {
  kit::Json withNull = message("3");
  withNull["url"] = nullptr;
  EXPECT_TRUE(ICDataHelper::DataSaveDictWith(withNull, kFile));
  EXPECT_FALSE(ICDataHelper::DataSaveDictWith(withNull, kFile));
  withNull.erase("url");
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({withNull}));
}

TEST_F(ICDataHelperTest, SaveAnswersFalseWhenTheWriteFails) {
  std::filesystem::create_directories(documents() / kFile / "inside");
  EXPECT_FALSE(ICDataHelper::DataSaveDictWith(message("1"), kFile));
}

TEST_F(ICDataHelperTest, DeletingByKeyRemovesEveryCopyOfTheFirstMatch) {
  const kit::Json copy = message("1");
  ASSERT_TRUE(ICDataHelper::SaveFileWithName(kFile, kit::Json::array({message("0"), copy, message("2"), copy})));
  EXPECT_TRUE(ICDataHelper::DataDeleteDictWithKey("date", "1", kFile));
  EXPECT_EQ(ICDataHelper::GetFileWithName(kFile), kit::Json::array({message("0"), message("2")}));
  EXPECT_EQ(ICDataHelper::DataGetDictWithKey("date", "2", kFile), message("2"));
  EXPECT_EQ(ICDataHelper::DataGetDictWithKey("date", "1", kFile), std::nullopt);
}

TEST_F(ICDataHelperTest, DeletingWithoutAMatchLeavesAnUnreadableStoreAlone) {
  const kit::Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'};
  ASSERT_TRUE(kit::AtomicFile::write(documents() / kFile, garbage));
  EXPECT_TRUE(ICDataHelper::DataDeleteDictWithKey("date", "1", kFile));
  EXPECT_EQ(kit::AtomicFile::read(documents() / kFile), garbage);
}

TEST_F(ICDataHelperTest, ADamagedStoreIsKeptAsideBeforeAFreshOneIsWritten) {
  const kit::Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'};
  const auto dictionary = kit::PropertyList::toBytes(kit::Json{{"title", "t"}});
  for (const auto& damaged : {garbage, *dictionary, testing::BinaryPlistBuilder::nestedArrays(90'000)}) {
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
    testing::UnreadableFile unreadable(documents() / kFile);
    if (!unreadable.holds()) GTEST_SKIP() << "this thread reads files of any mode";
    EXPECT_FALSE(ICDataHelper::DataSaveDictWith(message("2"), kFile));
    EXPECT_FALSE(ICDataHelper::SaveFileWithName(kFile, kit::Json::array()));
  }
  EXPECT_EQ(kit::AtomicFile::read(documents() / kFile), before);
  EXPECT_FALSE(std::filesystem::exists(documents() / "GTMessage.plist.damaged"));
}

TEST_F(ICDataHelperTest, CreateFileUsesTheFullPathAndKeepsTheWorkingDirectory) {
  const auto before = std::filesystem::current_path();
  const auto folder = root_ / "made";
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(ICDataHelper::CreateFile(folder, "empty.txt"));
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(std::filesystem::file_size(folder / "empty.txt"), 0u);
  EXPECT_EQ(ICDataHelper::GetFilesName(root_ / "made"), std::vector<std::filesystem::path>{"empty.txt"});
  EXPECT_FALSE(ICDataHelper::CreateFile(root_ / "missing", "empty.txt"));
}

TEST_F(ICDataHelperTest, DeleteFileFailsOnlyWhenSomethingStaysBehind) {
  EXPECT_TRUE(ICDataHelper::DeleteFile(documents() / "absent.plist"));
  std::ofstream(documents() / "present.plist") << "x";
  EXPECT_TRUE(ICDataHelper::DeleteFile(documents() / "present.plist"));
  EXPECT_FALSE(std::filesystem::exists(documents() / "present.plist"));
}

}  // namespace
}  // namespace shop
