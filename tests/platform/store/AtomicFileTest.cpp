/*
 * Tests AtomicFile's writes and reads. Each write must replace the whole file with owner
 * read/write permissions, or else leave the old contents intact and no stray file behind. SetUp
 * writes "old contents" so every test has a file to preserve. entries() counts what the temporary
 * folder holds, to show that a failed write left no temporary file. Failures come from a file-size
 * limit, over-long names, a directory as target, exhausted descriptors and opens made to fail, and
 * the tests check the reason a write gives.
 */
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/DescriptorsRunOut.h"
#include "tests/support/FailingOpens.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

Bytes bytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AtomicFile::write(file, bytesOf("old contents"))); }

  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(temp.path()), {}));
  }

  shop::testing::TempFolder temp{"kit-store"};
  fs::path file = temp / "User.plist";
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileOwnerOnly) {
  for (const auto sync : {AtomicFile::Sync::Synced, AtomicFile::Sync::Unsynced}) {
    const auto text = sync == AtomicFile::Sync::Synced ? "new" : "newer";
    ASSERT_TRUE(AtomicFile::write(file, bytesOf(text), sync));
    EXPECT_EQ(AtomicFile::read(file), bytesOf(text));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // One entry after each pass: only the target file remains beside nothing else.
    EXPECT_EQ(entries(), 1u);
  }
}

TEST_F(AtomicFileTest, ReadingWhatIsNotThereAnswersNone) {
  EXPECT_EQ(AtomicFile::read(temp / "missing"), std::nullopt);
  // A directory reads as none, like a missing file.
  EXPECT_EQ(AtomicFile::read(temp.path()), std::nullopt);
  ASSERT_TRUE(AtomicFile::write(file, {}));
  // An empty file reads as empty bytes, not none, so empty and missing stay distinct.
  EXPECT_EQ(AtomicFile::read(file), Bytes());
}

TEST_F(AtomicFileTest, WriteCutShortLeavesTheOldFileWhole) {
  // The file-size limit stops the write half-way, as a full disk would.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // SIGXFSZ would end the process by default; ignored, the oversized write fails with EFBIG
  // instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto written = AtomicFile::write(file, Bytes(64 * 1024, 'x'));
  // The limit and handler are restored before any check, so gtest's output and later tests are not
  // held to 4096 bytes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(written.reason(), std::strerror(EFBIG));
  EXPECT_EQ(AtomicFile::read(file), bytesOf("old contents"));
  // The partly written temporary file was removed.
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, WriteWhoseTemporaryFileCannotBeMadeLeavesTheOldFileWhole) {
  const fs::path longName = temp / std::string(250, 'n');  // the temporary name would pass the length limit
  std::ofstream(longName) << "old";
  EXPECT_FALSE(AtomicFile::write(longName, bytesOf("new")));
  EXPECT_EQ(AtomicFile::read(longName), bytesOf("old"));
  // A target whose folder does not exist cannot be written either.
  EXPECT_FALSE(AtomicFile::write(temp / "no folder" / "file", bytesOf("new")));
}

TEST_F(AtomicFileTest, FailedRenameLeavesNoTemporaryFileBehind) {
  fs::create_directory(temp / "folder");
  fs::create_directory(temp / "folder" / "inside");
  // The target is a non-empty directory, so the final step of the write fails.
  EXPECT_FALSE(AtomicFile::write(temp / "folder", bytesOf("new")));
  EXPECT_TRUE(fs::is_directory(temp / "folder" / "inside"));
  // The two entries are the original file and the folder, so no temporary file was left.
  EXPECT_EQ(entries(), 2u);
}

// Out of descriptors a name is looked up without one: what is not there is missing, and only what is there goes
// unopened.
TEST_F(AtomicFileTest, OutOfDescriptorsWhatIsNotThereIsMissing) {
  fs::create_directory(temp / "folder");
  const shop::testing::DescriptorsRunOut exhausted;
  EXPECT_EQ(AtomicFile::load(temp / "missing").found, AtomicFile::Access::Missing);
  // A path below a missing name is missing too, not unopened.
  EXPECT_EQ(AtomicFile::load(temp / "missing" / "inside").found, AtomicFile::Access::Missing);
  // An existing file that cannot be opened answers NoDescriptor, and a directory answers
  // Unreadable.
  EXPECT_EQ(AtomicFile::load(file).found, AtomicFile::Access::NoDescriptor);
  EXPECT_EQ(AtomicFile::load(temp / "folder").found, AtomicFile::Access::Unreadable);
}

TEST_F(AtomicFileTest, AWriteThatCannotMakeItsFileSaysWhyAndLeavesTheOldFileWhole) {
  for (const int error : {ENOSPC, EMFILE}) {
    // Opens for writing that match the file's name fail with the given errno, here a full disk and
    // then a full descriptor table.
    const shop::testing::FailingOpens opens(file.filename(), shop::testing::FailingOpens::Of::Writing, error);
    const auto written = AtomicFile::write(file, bytesOf("new"));
    // The failure is reported as a failed write, not a refusal, with the errno's text as its
    // reason.
    EXPECT_FALSE(written.isRefused());
    EXPECT_EQ(written.reason(), std::strerror(error));
    // Exactly one open was made to fail, so the write did not retry.
    EXPECT_EQ(opens.failed(), 1);
  }
  EXPECT_EQ(AtomicFile::read(file), bytesOf("old contents"));
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace kit
