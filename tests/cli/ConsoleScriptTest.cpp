/*
 * Runs shop scripts end to end through ConsoleFrontEnd, against an AppSession on the manual clock
 * with a fresh data folder. The interpreter writes screenshots to a shots folder, and the console
 * writes its echo and errors to one shared output stream. runScript returns 0 when the script
 * passes and 1 when it stops on an error. Tests then check the driver's views, the files written
 * and that output. Several tests run more than one script in turn on the same session, so the
 * state and output of each run carry into the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/AppSession.h"
#include "cli/CommandInterpreter.h"
#include "cli/ConsoleFrontEnd.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/image/Image.h"
#include "platform/image/RemoteImageLoader.h"
#include "platform/media/MovieSoundReader.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Renderer.h"
#include "server/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TinyMovie.h"
#include "ui/ICBarCodeHelper.h"
#include "ui/ICMediaVideoHelper.h"

namespace shop::cli {
namespace {

// The app over the demo shop on the manual clock, in a fresh data folder, driven by scripts.
class ConsoleScript : public ::testing::Test {
 protected:
  // The session is launched before the interpreter and console are built, because both are built
  // from the running session.
  void SetUp() override {
    session_ = std::make_unique<AppSession>(
        SessionOptions{.time = SessionOptions::Time::Manual, .dataFolder = folder_ / "data"});
    session_->launch();
    interpreter_ = std::make_unique<CommandInterpreter>(*session_, ScreenShots(folder_ / "shots"));
    console_ = std::make_unique<ConsoleFrontEnd>(*session_, *interpreter_, out_, false);
  }

  // Teardown runs in reverse order of building, because the console and the interpreter are built
  // from the session and must go before it.
  void TearDown() override {
    console_.reset();
    interpreter_.reset();
    session_.reset();
  }

  // Every script is named test.shop, and error locations are printed as test.shop:LINE:.
  int runScript(const std::string& text) {
    std::istringstream script(text);
    return console_->runScript(script, "test.shop");
  }

  // temp_ is declared before folder_, so it is built first and folder_ can be read from it.
  shop::testing::TempFolder temp_{"shop-cli"};
  const std::filesystem::path folder_ = temp_.path();
  // One stream for the whole test, so a search in it also sees the output of earlier runScript
  // calls.
  std::ostringstream out_;
  std::unique_ptr<AppSession> session_;
  std::unique_ptr<CommandInterpreter> interpreter_;
  std::unique_ptr<ConsoleFrontEnd> console_;
};

// The cart tab shows a sign-in first. After a successful sign-in the login button is gone, and
// "shot signed-in" writes signed-in.png, adding the extension itself.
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

// Each picture is its own screen, whole, as the window draws it: nothing is left of the picture before.
TEST_F(ConsoleScript, ShotsInARowEachShowTheirOwnScreen) {
  // The second step's name already ends in .png, and the file is still second.png, so the
  // extension is not added twice. Each saved file must decode to exactly the pixels the renderer
  // draws for that moment.
  std::vector<std::shared_ptr<kit::Image>> drawn;
  for (const auto* step : {"shot first\n", "tab 2\nshot second.png\n"}) {
    ASSERT_EQ(runScript(step), 0) << out_.str();
    drawn.push_back(kit::Renderer::renderWindow(*session_->window()));
  }
  ASSERT_NE(drawn[0]->rgba(), drawn[1]->rgba());
  for (const auto& [name, picture] : {std::pair{"first.png", drawn[0]}, std::pair{"second.png", drawn[1]}}) {
    std::ifstream in(folder_ / "shots" / name, std::ios::binary);
    const auto decoded = kit::Image::decode(kit::Bytes(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(decoded) << name;
    EXPECT_EQ(decoded->rgba(), picture->rgba()) << name;
  }
}

// A byte every so often keeps a reply from timing out; quitting must not wait for it. The reply would take three
// minutes, leaving waits for it AppSession::kLeaveLimit at most, and a minute is room for any busy machine.
TEST_F(ConsoleScript, QuitLeavesAtOnceWhileAReplyDrips) {
  server::LoopbackServer dripping;
  dripping.start();
  dripping.on("GET", "/slow.png")
      .reply(server::Reply::text(std::string(1800, 'x')).dripped(1, std::chrono::milliseconds(100)));
  kit::RemoteImageLoader::shared()->load(dripping.url("/slow.png"), [](const auto&) {});
  // Waits until the server has the request, so the dripping reply is in flight when quit runs.
  ASSERT_TRUE(session_->driver().runUntil([&] { return dripping.waitForRequests(1, std::chrono::milliseconds(0)); }));

  const auto start = std::chrono::steady_clock::now();
  // quit ends the script as a pass, so "tab 2" is never echoed. The timing covers the teardown
  // too, where a wait for the reply would show.
  EXPECT_EQ(runScript("quit\ntab 2\n"), 0) << out_.str();
  EXPECT_EQ(out_.str().find("> tab 2"), std::string::npos) << out_.str();
  console_.reset();
  interpreter_.reset();
  session_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
  dripping.stop();
}

// After the movie answer the progress callback has reported stages 1, 2 and 3 in order, and the
// output file can be opened by the sound reader. With no question left, cancel-movie fails with 1
// and says so.
TEST_F(ConsoleScript, MovieAnswersTheMoviePickerAndTheMovieIsReencodedWithItsSound) {
  const auto clip = folder_ / "my clip.mov";
  const auto output = folder_ / "out.mp4";
  ASSERT_TRUE(testing::writeTinyMovie(clip, 64, 48, 4, 10, testing::TinyTone{}));
  std::vector<int> stages;
  auto& helper = ICMediaVideoHelper::shareInstance();
  helper.getVideoByICLibry(
      session_->driver().topViewController(), ICMediaVideoHelper::kSourceLibrary, "", output.string(),
      [&](int stage, std::int64_t) { stages.push_back(stage); }, nullptr);
  // Settling lets the picker open and post its question, which the movie line then answers.
  session_->settle();
  EXPECT_EQ(runScript("movie \"" + clip.string() + "\"\n"), 0) << out_.str();
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::exists(output));
  EXPECT_NE(kit::MovieSoundReader::open(output.string()), nullptr);
  EXPECT_EQ(runScript("cancel-movie\n"), 1);
  EXPECT_NE(out_.str().find("no movie-picker question waits for an answer"), std::string::npos) << out_.str();
  helper.getVideoByICLibry(nullptr, 0, "", "", nullptr, nullptr);
}

// The screen's title and its button both show "登录": a person taps the button.
TEST_F(ConsoleScript, TappingATextTheTitleAlsoShowsTapsTheButton) {
  EXPECT_EQ(runScript("tab 2\n"
                      "expect @navigationTitle \"登录\"\n"
                      "type @fieldUser \"13800000000\"\n"
                      "type @fieldPassword \"demo1234\"\n"
                      "tap \"登录\"\n"
                      "expect \"登录成功\"\n"),
            0)
      << out_.str();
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

// With a name, expect compares the whole shown text, and a mismatch reports both what was wanted
// and what is shown.
TEST_F(ConsoleScript, ExpectOfANamedViewComparesItsText) {
  EXPECT_EQ(runScript("tab 2\nexpect @buttonLogin \"登录\"\n"), 0) << out_.str();
  EXPECT_EQ(runScript("expect @buttonLogin \"注册\"\n"), 1);
  EXPECT_NE(out_.str().find("expected @buttonLogin to show \"注册\", it shows \"登录\""), std::string::npos)
      << out_.str();
}

// An empty field's placeholder counts as text on screen. Once the field holds input the
// placeholder no longer matches, and the expect fails.
TEST_F(ConsoleScript, ExpectSeesThePlaceholderOfAnEmptyField) {
  EXPECT_EQ(runScript("tab 2\nexpect \"手机号/邮箱\"\n"), 0) << out_.str();
  EXPECT_EQ(runScript("type @fieldUser \"138\"\nexpect \"手机号/邮箱\"\n"), 1);
}

// The expect after quit would fail, but it never runs, so the script passes.
TEST_F(ConsoleScript, QuitEndsTheScriptAsAPass) {
  EXPECT_EQ(runScript("quit\nexpect \"没有这段文字\"\n"), 0);
}

// screen() numbers the tappable items as "[1] " and so on, and tap with a number counts from that
// dump. run reports each failure through ok and message instead of throwing.
TEST_F(ConsoleScript, NumberedTargetsCountTheTappablesOfTheLastScreen) {
  const auto before = interpreter_->screen();
  ASSERT_NE(before.find("[1] "), std::string::npos);
  EXPECT_FALSE(interpreter_->run("tap 999").ok);
  EXPECT_EQ(interpreter_->run("tap 999").message, "no item 999 on the screen last shown");
  EXPECT_FALSE(interpreter_->run("tap \"没有这段文字\"").ok);
  EXPECT_FALSE(interpreter_->run("jump").ok);
}

// A plain file takes the place where the shots folder's parent should be, so no picture can be
// written there. The script holds no shot line, yet the run stops after tab 2 with the picture
// error: this console, built with true, writes a picture after each command.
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

// The first scan has no camera to answer and fails with 1. Once scan() opens the camera, the
// output asks for "scan PATH", and the same line then gives the code held in the picture. After
// no-camera the next scan gets failure code 0 and leaves no question pending.
TEST_F(ConsoleScript, TheQrCameraScansAPictureFileUntilItIsTakenAway) {
  // The QR picture is written in binary mode so its PNG bytes reach the file unchanged.
  const auto png = ICBarCodeHelper::getQrImageWithString("DEMO10", 200)->encodePng();
  std::ofstream(folder_ / "code.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
  std::vector<std::string> codes;
  std::vector<std::pair<int, std::string>> failures;
  auto scan = [&] {
    ICBarCodeHelper::shareInstance()->scanningWith(
        session_->driver().topViewController(), {40, 100, 240, 240},
        [&](const std::string& code) { codes.push_back(code); },
        [&](int code, const std::string& message) { failures.emplace_back(code, message); });
    session_->settle();
  };

  EXPECT_EQ(runScript("scan \"" + (folder_ / "code.png").string() + "\"\n"), 1);
  scan();
  EXPECT_NE(out_.str().find("Answer with: scan PATH"), std::string::npos) << out_.str();
  EXPECT_EQ(runScript("scan \"" + (folder_ / "code.png").string() + "\"\n"), 0) << out_.str();
  EXPECT_EQ(codes, std::vector<std::string>{"DEMO10"});

  EXPECT_EQ(runScript("no-camera\n"), 0);
  scan();
  EXPECT_EQ(failures, (std::vector<std::pair<int, std::string>>{{0, "无法获取设备"}}));
  EXPECT_TRUE(session_->prompter().pending().empty());
}

// The scroll is aimed at the first page's image by its name, and 640 reaches the last page as in
// the app test. Tapping the move-out button there closes the guide. Because the guide shows once
// per version, a second open fails with the message checked.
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

// Dragging right uncovers only the left panel, both in the driver's view tree and in the dump.
// Dragging back left and letting it settle uncovers only the right panel.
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

// A drag of 30 either way falls back to the centre. The dump then names only the top panel,
// because a covered panel is left out of it.
TEST_F(ConsoleScript, AShortDragThatSettlesBackAtTheCentreLeavesNoPanelInTheDump) {
  for (const auto* drag : {"drag \"标题\" 30 0\n", "drag \"标题\" -30 0\n"}) {
    SCOPED_TRACE(drag);
    EXPECT_EQ(runScript(std::string("open MainViewController\n") + drag), 0) << out_.str();
    const auto dump = interpreter_->screen();
    EXPECT_EQ(dump.find("leftPanel"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("rightPanel"), std::string::npos) << dump;
    EXPECT_NE(dump.find("topPanel"), std::string::npos) << dump;
  }
}

// An unknown screen makes open fail. The error lists every screen open accepts, and all five names
// are looked for in the output.
TEST_F(ConsoleScript, OpenTakesOnlyScreensNothingInTheAppOpensAndListsThem) {
  EXPECT_EQ(runScript("open GoodsDetailViewController\n"), 1);
  for (const auto* name : {"UserGuideViewController", "MainViewController", "LeftViewController", "RightViewController",
                           "NavRootViewController"}) {
    EXPECT_NE(out_.str().find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace shop::cli
