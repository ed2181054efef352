/*
 * Checks that ShopLog, once installed as the kit::Log sink, sends only warnings and errors to the
 * console with a "shop: " prefix, and appends every level, tagged in brackets, to an optional
 * file. TearDown resets the sink so later tests never write into a stream or file that this
 * fixture has destroyed.
 */
#include "cli/ShopLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace shop::cli {
namespace {

// Reads a whole file into a string; a stream that failed to open yields an empty string.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ShopLogTest : public ::testing::Test {
 protected:
  void TearDown() override { kit::Log::setSink({}); }

  shop::testing::TempFolder temp_{"shop-log"};
  std::ostringstream console_;
};

TEST_F(ShopLogTest, TheConsoleShowsOnlyProblemsAndTheFileEveryLineAppended) {
  const auto file = temp_ / "shop.log";
  // Seeds the file with an earlier line, which proves the log appends to it instead of truncating
  // it.
  std::ofstream(file) << "[info] an earlier run\n";
  ShopLog(console_, file).install();
  kit::Log::info("stage 2: 1234 bytes");
  kit::Log::warning("the picked movie could not be re-encoded");
  kit::Log::debug("quiet");

  EXPECT_EQ(console_.str(), "shop: the picked movie could not be re-encoded\n");
  EXPECT_EQ(contents(file),
            "[info] an earlier run\n"
            "[info] stage 2: 1234 bytes\n"
            "[warning] the picked movie could not be re-encoded\n"
            "[debug] quiet\n");
}

TEST_F(ShopLogTest, WithoutAFileTheConsoleStillShowsOnlyProblems) {
  ShopLog(console_, std::nullopt).install();
  kit::Log::info("stage 1: 0 bytes");
  kit::Log::error("broken");
  EXPECT_EQ(console_.str(), "shop: broken\n");
}

TEST_F(ShopLogTest, AFileThatCannotBeWrittenIsRefused) {
  // Construction alone throws when the file's parent folder does not exist; install is never
  // reached.
  EXPECT_THROW(ShopLog(console_, temp_ / "missing" / "shop.log"), std::runtime_error);
}

}  // namespace
}  // namespace shop::cli
