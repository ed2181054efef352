/*
 * Tests WindowFrontEnd, the SDL window that shows an AppSession and feeds it mouse, text, key and
 * drop events. Two standalone helpers are checked first: pointAt maps window pixels to screen
 * points, and surfaceOf copies an image into a given SDL pixel format. The WindowOverTheApp
 * fixture launches the demo shop on the manual clock, opens a window on SDL's dummy video driver,
 * and pushes synthetic events with SDL_PushEvent. It then runs one window turn followed by a
 * session settle. Each dialog the window would show is captured through a callback that records it
 * and returns the test's chosen answer.
 */
#include "cli/WindowFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/AppSession.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/image/Image.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ScreenDump.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "tests/support/TempFolder.h"

namespace shop::cli {
namespace {

TEST(WindowFrontEnd, WindowPixelsBecomePointsOfTheScreen) {
  struct Case {
    int x, y;
    kit::Size window;
    kit::Point expected;
  };
  const kit::Size phone{320, 568};
  // The scale is window size over screen size on each axis. A 640 by 1136 window halves each
  // coordinate, so pixel 101,51 becomes point 50.5,25.5; a window the size of the screen maps one
  // to one.
  const std::vector<Case> cases{
      {0, 0, {640, 1136}, {0, 0}},
      {101, 51, {640, 1136}, {50.5, 25.5}},
      {639, 1135, {640, 1136}, {319.5, 567.5}},
      {160, 284, {320, 568}, {160, 284}},  // a window shrunk to fit its display
  };
  for (const auto& c : cases) EXPECT_EQ(WindowFrontEnd::pointAt(c.x, c.y, c.window, phone), c.expected) << c.x;
}

TEST(WindowFrontEnd, ImagePixelsReachTheWindowsFormatUnchanged) {
  // The third pixel has partial alpha and the fourth is fully transparent, so a conversion that
  // altered alpha or premultiplied colour would change the expected words.
  const std::vector<kit::Rgba> pixels{{255, 0, 0, 255}, {0, 128, 0, 255}, {10, 20, 30, 40}, {0, 0, 0, 0}};
  kit::Image image(static_cast<int>(pixels.size()), 1);
  for (int x = 0; x < image.width(); ++x) image.setPixel(x, 0, pixels[x]);
  // ARGB8888 packs alpha, red, green and blue from the high byte down, so 10,20,30,40 becomes
  // 0x280A141E. RGB888 keeps only the three colour bytes.
  const std::map<std::uint32_t, std::vector<std::uint32_t>> expected{
      {SDL_PIXELFORMAT_ARGB8888, {0xFFFF0000, 0xFF008000, 0x280A141E, 0x00000000}},
      {SDL_PIXELFORMAT_RGB888, {0xFF0000, 0x008000, 0x0A141E, 0x000000}},
  };
  for (const auto& [format, values] : expected) {
    const auto surface = WindowFrontEnd::surfaceOf(image, format);
    ASSERT_TRUE(surface) << SDL_GetPixelFormatName(format);
    const auto* row = static_cast<const std::uint32_t*>(surface->pixels);
    for (std::size_t x = 0; x < values.size(); ++x) {
      // RGB888 does not define the top byte, so it is masked off before comparing; ARGB8888
      // compares all 32 bits.
      EXPECT_EQ(row[x] & (format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : 0xFFFFFFFFu), values[x])
          << SDL_GetPixelFormatName(format) << " pixel " << x;
    }
  }
}

// Sets environment variables for one test, putting back what was there.
class Environment {
 public:
  // Only the first set of a name saves its prior value, so repeated sets within one test still
  // restore the value from before the test. A null value unsets the variable.
  void set(const char* name, const char* value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // On destruction, restores every variable that was touched and unsets those that did not exist
  // before.
  ~Environment() {
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  // The original value for each name, or nullopt when the variable was absent.
  std::map<std::string, std::optional<std::string>> saved_;
};

// The app over the demo shop on the manual clock, shown in a window of SDL's display-less driver, with the
// dialogs answered by the test.
class WindowOverTheApp : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ =
        std::make_unique<AppSession>(SessionOptions{.time = SessionOptions::Time::Manual, .dataFolder = folder_});
    session_->launch();
    kit::Screen::main().setScale(1);  // the window's pictures draw four times faster
  }

  // Destroys the window before the session it shows, then puts the screen scale back to 2 for
  // other tests.
  void TearDown() override {
    window_.reset();
    session_.reset();
    kit::Screen::main().setScale(2);
  }

  void openWindow() {
    // Forces SDL's display-less driver; the Environment member restores the old value when the
    // test ends.
    environment_.set("SDL_VIDEODRIVER", "dummy");
    // Each dialog is recorded and answered with choice_, which a test sets before running the turn
    // that shows the dialog.
    window_ = WindowFrontEnd::open(*session_, err_, [this](const WindowFrontEnd::Dialog& dialog) {
      dialogs_.push_back(dialog);
      return choice_;
    });
    ASSERT_TRUE(window_) << err_.str();
  }

  // The window's own coordinates of a point of the screen.
  SDL_Point windowPoint(kit::Point point) const {
    // The inverse of pointAt for the fixed 320 by 568 screen: point 160,284 in a 640 by 1136
    // window becomes pixel 320,568.
    const auto size = window_->size();
    return {static_cast<int>(point.x * size.width / 320), static_cast<int>(point.y * size.height / 568)};
  }

  void pushMouse(Uint32 type, kit::Point point) {
    const auto at = windowPoint(point);
    SDL_Event event{};
    // Both events use the left button; state is pressed only for the button-down event.
    event.button = {
        .type = type, .button = SDL_BUTTON_LEFT, .state = Uint8(type == SDL_MOUSEBUTTONDOWN), .x = at.x, .y = at.y};
    SDL_PushEvent(&event);
  }

  // Queues a press and a release at one point, then runs a single turn so both are handled
  // together.
  void click(kit::Point point) {
    pushMouse(SDL_MOUSEBUTTONDOWN, point);
    pushMouse(SDL_MOUSEBUTTONUP, point);
    runTurn();
  }

  // turn(0) handles the queued events without waiting, and settle then lets the session finish the
  // work those events started.
  void runTurn() {
    ASSERT_TRUE(window_->turn(0));
    session_->settle();
  }

  static kit::Point centreOf(const std::shared_ptr<kit::View>& view) {
    // Uses the centre of the part of the view visible on screen. A missing view gives -1,-1, so a
    // click there lands outside every view.
    return view ? kit::testing::ScreenDump::visibleRect(*view).center() : kit::Point{-1, -1};
  }

  Environment environment_;
  shop::testing::TempFolder temp_{"shop-window"};
  const std::filesystem::path folder_ = temp_.path();
  std::unique_ptr<AppSession> session_;
  std::unique_ptr<WindowFrontEnd> window_;
  std::ostringstream err_;
  std::vector<WindowFrontEnd::Dialog> dialogs_;
  // The answer the capture callback returns; it stays empty until a test sets it.
  std::optional<int> choice_;
};

TEST_F(WindowOverTheApp, WithoutADisplayTheConsoleRunsInstead) {
  // With both display variables unset, neither the default driver nor an unknown one can open a
  // window.
  environment_.set("DISPLAY", nullptr);
  environment_.set("WAYLAND_DISPLAY", nullptr);
  const std::vector<const char*> drivers{nullptr, "no-such-driver"};
  for (const auto* driver : drivers) {
    environment_.set("SDL_VIDEODRIVER", driver);
    err_.str("");
    // Opened without a dialog callback; a null result tells the caller to fall back to the
    // console, as the error text says.
    EXPECT_FALSE(WindowFrontEnd::open(*session_, err_)) << (driver ? driver : "no driver");
    EXPECT_NE(err_.str().find("cannot open a window"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("the console runs instead"), std::string::npos) << err_.str();
  }
}

TEST_F(WindowOverTheApp, AClickOnTheFirstTileOpensItsProductPage) {
  openWindow();
  click(centreOf(session_->driver().tappables().front()));  // the home tab's first tile
  EXPECT_EQ(session_->driver().navigationStack(),
            (std::vector<std::string>{"TabOneViewController", "GoodsDetailViewController"}));
}

TEST_F(WindowOverTheApp, ADragScrollsTheListUnderIt) {
  openWindow();
  const auto grid = session_->driver().find<kit::ScrollView>("collectionMenu");
  ASSERT_TRUE(grid);
  // A press at y 450 and a release at y 350 in one turn make a 100-point upward drag. The list
  // must scroll by more than 50 and not treat the gesture as a tap, so no page is pushed.
  pushMouse(SDL_MOUSEBUTTONDOWN, {160, 450});
  pushMouse(SDL_MOUSEBUTTONUP, {160, 350});
  runTurn();
  EXPECT_GT(grid->contentOffset().y, 50);
  EXPECT_EQ(session_->driver().navigationStack(), std::vector<std::string>{"TabOneViewController"});
}

TEST_F(WindowOverTheApp, TypedTextAndBackspaceGoToTheFieldTappedInto) {
  openWindow();
  click(centreOf(session_->driver().find("fieldSearch")));
  // One multi-byte character and two ASCII letters arrive as separate text events. The backspace
  // then removes only the last character, b, rather than a single byte.
  for (const char* text : {"刺", "ab"}) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  SDL_Event backspace{};
  backspace.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_BACKSPACE}};
  SDL_PushEvent(&backspace);
  runTurn();
  EXPECT_EQ(session_->driver().find<kit::TextField>("fieldSearch")->text(), "刺a");
}

TEST_F(WindowOverTheApp, QuestionsAndAlertsAreAnsweredInDialogs) {
  openWindow();
  std::string shared;
  session_->prompter().ask({"share", "Share it?", {"send", "cancel", "fail"}},
                           [&](const std::string& choice) { shared = choice; });
  int alertAnswer = -1;
  auto alert = kit::Alert::alert("提示", "确定吗?", "取消", {"确定"});
  alert->setHandler([&](kit::Alert&, int index) { alertAnswer = index; });
  alert->show();

  // Answers index 1 to every dialog; the two turns show one dialog each. The alert is shown first
  // even though it was raised after the question. Its cancel button leads its list and is its
  // escape button, while the question's escape is its cancel choice at index 1.
  choice_ = 1;
  runTurn();
  runTurn();
  ASSERT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(dialogs_[0].message, "确定吗?");
  EXPECT_EQ(dialogs_[0].buttons, (std::vector<std::string>{"取消", "确定"}));
  EXPECT_EQ(dialogs_[0].escapeButton, 0);
  EXPECT_EQ(alertAnswer, 1);
  EXPECT_EQ(dialogs_[1].buttons, (std::vector<std::string>{"send", "cancel", "fail"}));
  EXPECT_EQ(dialogs_[1].escapeButton, 1);
  EXPECT_EQ(shared, "cancel");
}

TEST_F(WindowOverTheApp, AClosedDialogAsksAgainOnlyAfterTheNextClick) {
  openWindow();
  std::string answer;
  session_->prompter().ask({"wechat-pay", "Pay?", {"pay", "fail"}},
                           [&](const std::string& choice) { answer = choice; });
  // With choice_ empty, the dialog closes unanswered. The second turn shows that a closed question
  // is not asked again on its own.
  runTurn();
  runTurn();
  EXPECT_EQ(dialogs_.size(), 1u);

  choice_ = 0;
  // A click lets the still-open question be shown again, this time answered with index 0.
  click({160, 300});
  EXPECT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(answer, "pay");
}

TEST_F(WindowOverTheApp, AFileDroppedOnTheWindowAnswersAQuestionThatTakesAPathAndEscapeTurnsItDown) {
  openWindow();
  std::vector<std::string> answers;
  const kit::PromptQuestion question{
      .topic = "photo-picker", .text = "Photos: a picture?", .choices = {"cancel"}, .takesText = true};
  auto record = [&](const std::string& answer) { answers.push_back(answer); };
  session_->prompter().ask(question, record);
  runTurn();
  EXPECT_TRUE(dialogs_.empty());

  SDL_Event drop{};
  // The drop event carries an SDL-allocated copy of the path, which becomes the question's answer.
  drop.drop = {.type = SDL_DROPFILE, .file = SDL_strdup("/tmp/avatar.png")};
  SDL_PushEvent(&drop);
  runTurn();
  // The same question is asked again; Escape answers it with its cancel choice, still without a
  // dialog.
  session_->prompter().ask(question, record);
  SDL_Event escape{};
  escape.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}};
  SDL_PushEvent(&escape);
  runTurn();
  EXPECT_EQ(answers, (std::vector<std::string>{"/tmp/avatar.png", "cancel"}));
  EXPECT_TRUE(dialogs_.empty());
}

}  // namespace
}  // namespace shop::cli
