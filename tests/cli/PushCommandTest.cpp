/*
 * Runs PushCommand against a temporary data folder and checks its exit code, its output and error
 * streams, and how many files land in tmp/push under that folder. Exit code 0 means the payload
 * was spooled, 1 means the payload was refused, and 2 means a malformed command line, which prints
 * kUsage to err.
 */
#include "cli/PushCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace shop::cli {
namespace {

class PushCommandTest : public ::testing::Test {
 protected:
  // Every call uses the same temporary folder with the door set to remote, so the spool count adds
  // up across calls within one test.
  int run(const std::string& payload) {
    return PushCommand::run({"--data", data.path().string(), "--door", "remote", payload}, out, err);
  }
  // Counts the entries in the spool directory. A directory that was never created reports an error
  // code and counts as zero instead of throwing, so a test that spools nothing can still ask.
  std::size_t spooled() const {
    std::error_code error;
    const std::filesystem::directory_iterator files(data / "tmp/push", error);
    return error ? 0 : static_cast<std::size_t>(std::distance(begin(files), end(files)));
  }

  shop::testing::TempFolder data{"shop-push"};
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(PushCommandTest, APayloadWaitsInTheSpoolOfTheDataFolder) {
  EXPECT_EQ(run(R"({"title": "维护公告"})"), 0);
  EXPECT_EQ(spooled(), 1u);
  EXPECT_NE(out.str().find("waits in"), std::string::npos);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(PushCommandTest, APayloadThatIsNotUtf8IsRefusedAndNothingIsSpooled) {
  // Each payload runs through the same fixture. err is cleared before each run so every message is
  // checked on its own, while the spool count is checked once after all three.
  for (const std::string payload : {"{\"title\": \"\xff\"}", "{\"title\": \"\xe7\xbb\"}", "\xc0\xaf"}) {
    err.str("");
    EXPECT_EQ(run(payload), 1);
    EXPECT_NE(err.str().find("not UTF-8"), std::string::npos) << err.str();
  }
  EXPECT_EQ(spooled(), 0u);
}

TEST_F(PushCommandTest, AWrongLineShowsTheUsage) {
  for (const std::vector<std::string>& line :
       std::vector<std::vector<std::string>>{{}, {"--door", "fax", "{}"}, {"--data"}, {"{}", "{}"}}) {
    err.str("");
    EXPECT_EQ(PushCommand::run(line, out, err), 2);
    EXPECT_EQ(err.str(), PushCommand::kUsage);
  }
}

}  // namespace
}  // namespace shop::cli
