#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/AppSession.h"
#include "cli/CommandInterpreter.h"
#include "cli/ConsoleFrontEnd.h"
#include "platform/testing/Driver.h"

namespace shop::cli {
namespace {

// The app over the demo shop on the manual clock, in a fresh data folder, driven by scripts.
class ConsoleScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "shop-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    session_ = std::make_unique<AppSession>(
        SessionOptions{.time = SessionOptions::Time::Manual, .dataFolder = folder_ / "data"});
    session_->launch();
    interpreter_ = std::make_unique<CommandInterpreter>(*session_, ScreenShots(folder_ / "shots"));
    console_ = std::make_unique<ConsoleFrontEnd>(*session_, *interpreter_, out_, false);
  }

  void TearDown() override {
    console_.reset();
    interpreter_.reset();
    session_.reset();
    std::filesystem::remove_all(folder_);
  }

  int runScript(const std::string& text) {
    std::istringstream script(text);
    return console_->runScript(script, "test.shop");
  }

  std::filesystem::path folder_;
  std::ostringstream out_;
  std::unique_ptr<AppSession> session_;
  std::unique_ptr<CommandInterpreter> interpreter_;
  std::unique_ptr<ConsoleFrontEnd> console_;
};

TEST_F(ConsoleScript, SignsInThroughTheCartTabsGateWithADemoAccount) {
  EXPECT_EQ(runScript("# the cart asks for a sign-in first\n"
                      "tab 2\n"
                      "expect @navigationTitle \"登录\"\n"
                      "type @fieldUser \"13800000000\"\n"
                      "type @fieldPassword \"demo1234\"\n"
                      "tap @buttonLogin\n"
                      "expect \"登录成功\"\n"
                      "advance 2\n"
                      "shot signed-in\n"),
            0)
      << out_.str();
  EXPECT_FALSE(session_->driver().find("buttonLogin"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "shots" / "signed-in.png"));
}

TEST_F(ConsoleScript, StopsAtTheFirstFailedExpectAndPrintsTheScreen) {
  EXPECT_EQ(runScript("tab 2\n"
                      "expect \"没有这段文字\"\n"
                      "tab 1\n"),
            1);
  const auto out = out_.str();
  EXPECT_NE(out.find("error: expected \"没有这段文字\" on screen"), std::string::npos) << out;
  EXPECT_NE(out.find("test.shop:2:"), std::string::npos) << out;
  EXPECT_NE(out.find("Button @buttonLogin"), std::string::npos) << out;
  EXPECT_EQ(out.find("> tab 1"), std::string::npos) << out;
}

TEST_F(ConsoleScript, ExpectOfANamedViewComparesItsText) {
  EXPECT_EQ(runScript("tab 2\nexpect @buttonLogin \"登录\"\n"), 0) << out_.str();
  EXPECT_EQ(runScript("expect @buttonLogin \"注册\"\n"), 1);
  EXPECT_NE(out_.str().find("expected @buttonLogin to show \"注册\", it shows \"登录\""), std::string::npos)
      << out_.str();
}

TEST_F(ConsoleScript, ExpectSeesThePlaceholderOfAnEmptyField) {
  EXPECT_EQ(runScript("tab 2\nexpect \"手机号/邮箱\"\n"), 0) << out_.str();
  EXPECT_EQ(runScript("type @fieldUser \"138\"\nexpect \"手机号/邮箱\"\n"), 1);
}

TEST_F(ConsoleScript, QuitEndsTheScriptAsAPass) {
  EXPECT_EQ(runScript("quit\nexpect \"没有这段文字\"\n"), 0);
}

TEST_F(ConsoleScript, NumberedTargetsCountTheTappablesOfTheLastScreen) {
  const auto before = interpreter_->screen();
  ASSERT_NE(before.find("[1] "), std::string::npos);
  EXPECT_FALSE(interpreter_->run("tap 999").ok);
  EXPECT_EQ(interpreter_->run("tap 999").message, "no item 999 on the screen last shown");
  EXPECT_FALSE(interpreter_->run("tap \"没有这段文字\"").ok);
  EXPECT_FALSE(interpreter_->run("jump").ok);
}

TEST_F(ConsoleScript, APictureThatCannotBeWrittenStopsTheScript) {
  std::ofstream(folder_ / "blocked") << "a file where the pictures' folder should be";
  console_.reset();
  CommandInterpreter interpreter(*session_, ScreenShots(folder_ / "blocked" / "shots"));
  ConsoleFrontEnd console(*session_, interpreter, out_, true);
  std::istringstream script("tab 2\ntab 1\n");
  EXPECT_EQ(console.runScript(script, "test.shop"), 1);
  EXPECT_NE(out_.str().find("error: cannot write a picture"), std::string::npos) << out_.str();
  EXPECT_EQ(out_.str().find("> tab 1"), std::string::npos) << out_.str();
}

TEST_F(ConsoleScript, OpensTheGuideOnceAndClosesItFromItsLastPage) {
  EXPECT_EQ(runScript("open UserGuideViewController\n"
                      "scroll \"dguide_learn1\" 640 0\n"
                      "tap @actionMoveOut\n"
                      "advance 1\n"
                      "expect \"请输入游戏名称\"\n"),
            0)
      << out_.str();
  EXPECT_EQ(runScript("open UserGuideViewController\n"), 1);
  EXPECT_NE(out_.str().find("UserGuideViewController did not open"), std::string::npos) << out_.str();
}

TEST_F(ConsoleScript, ADragOnTheSlidingPanelsTopViewSlidesItAndTheDumpShowsThePanelUncovered) {
  EXPECT_EQ(runScript("open MainViewController\nexpect @navigationTitle \"标题\"\ndrag \"标题\" 200 0\n"), 0)
      << out_.str();
  auto& driver = session_->driver();
  EXPECT_NE(driver.find("leftPanel"), nullptr);
  EXPECT_EQ(driver.find("rightPanel"), nullptr);
  EXPECT_NE(interpreter_->screen().find("leftPanel"), std::string::npos);

  EXPECT_EQ(runScript("drag \"标题\" -200 0\nadvance 1\n"), 0) << out_.str();
  EXPECT_EQ(driver.find("leftPanel"), nullptr);
  EXPECT_NE(driver.find("rightPanel"), nullptr);
}

TEST_F(ConsoleScript, OpenTakesOnlyScreensNothingInTheAppOpensAndListsThem) {
  EXPECT_EQ(runScript("open GoodsDetailViewController\n"), 1);
  for (const auto* name : {"UserGuideViewController", "MainViewController", "LeftViewController", "RightViewController",
                           "NavRootViewController"}) {
    EXPECT_NE(out_.str().find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace shop::cli
