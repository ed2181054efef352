/*
 * Runs the app in an SDL window. Each turn turns SDL events into driver calls: taps, drags, wheel
 * drags, text, return, backspace, and Escape or a dropped file as a text answer. It then pumps the
 * session, puts the newest alert or the oldest prompt in a dialog through the chooser, and
 * repaints while dirty_ is set. dirty_ accumulates across events and turns until repaint clears
 * it. holdQuestions_ stops dialogs after one is closed unanswered, until the next mouse or key
 * press.
 */
#include "cli/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "cli/AppSession.h"
#include "platform/device/Application.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/image/Image.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace shop::cli {

namespace {

// How long a turn waits for the person, so that timers and server replies are seen in time.
constexpr const char* kTitle = "shop";
// The answer that turns a question down, whichever stand-in asks it.
constexpr const char* kCancel = "cancel";
// run passes this to turn, so the session is pumped at least every 15 ms even with no input.
constexpr int kTurnMilliseconds = 15;
// At most one repaint per 30 ms; a change inside that spell stays dirty and is painted on a later
// turn.
constexpr auto kFrameInterval = std::chrono::milliseconds(30);
// A press that moves less than this far (in points) before it lifts is a tap.
constexpr double kTapSlop = 4;
// How far one notch of the wheel drags, in points.
constexpr double kWheelStep = 40;

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The screen in pixels, made smaller as a whole when the display has no room for it.
SDL_Point windowSize() {
  const auto& screen = kit::Screen::main();
  // Example: a 390×844 point screen at scale 3 asks for 1170×2532 pixels. With a usable area of
  // 1920×1040, the fit is min(1, 1.64, 0.41) ≈ 0.41, which gives about 480×1040. The fit never
  // exceeds 1, so a small screen is never enlarged.
  double width = screen.bounds().width() * screen.scale();
  double height = screen.bounds().height() * screen.scale();
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0) {
    const double fit = std::min({1.0, room.w / width, room.h / height});
    width *= fit;
    height *= fit;
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

// The window, or why there is none.
std::pair<SDL_Window*, std::string> openWindow() {
  // Checked before SDL_Init, so a run with none of these variables never initialises SDL.
  if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    return {nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string problem = SDL_GetError();
    // Each failure quits SDL here, because no front end exists yet whose destructor would do it.
    SDL_Quit();
    return {nullptr, problem};
  }
  const auto size = windowSize();
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, 0);
  if (window) return {window, ""};
  std::string problem = SDL_GetError();
  SDL_Quit();
  return {nullptr, problem};
}

std::optional<int> messageBox(SDL_Window* parent, const WindowFrontEnd::Dialog& dialog) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (int i = 0; i < static_cast<int>(dialog.buttons.size()); ++i) {
    const Uint32 flags = i == dialog.escapeButton ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0;
    buttons.push_back({.flags = flags, .buttonid = i, .text = dialog.buttons[i].c_str()});
  }
  const SDL_MessageBoxData data{.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                .window = parent,
                                .title = dialog.title.c_str(),
                                .message = dialog.message.c_str(),
                                .numbuttons = static_cast<int>(buttons.size()),
                                .buttons = buttons.data(),
                                .colorScheme = nullptr};
  int chosen = -1;
  // A failed box or a negative id answers none, which ask turns into holding further questions.
  if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) return std::nullopt;
  return chosen;
}

WindowFrontEnd::Dialog dialogFor(const kit::Alert& alert) {
  return {.title = alert.title(),
          .message = alert.message(),
          .buttons = alert.buttonTitles(),
          .escapeButton = alert.cancelButtonIndex()};
}

WindowFrontEnd::Dialog dialogFor(const kit::PromptQuestion& question) {
  const auto& choices = question.choices;
  // A choice spelled exactly "cancel" becomes the Escape button: for {"ok", "cancel"} escapeButton
  // is 1, and without such a choice it is -1.
  const auto cancel = std::find(choices.begin(), choices.end(), "cancel");
  return {.title = question.topic,
          .message = question.text,
          .buttons = choices,
          .escapeButton = cancel == choices.end() ? -1 : static_cast<int>(cancel - choices.begin())};
}

}  // namespace

void WindowFrontEnd::SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(AppSession& session, std::ostream& err, Chooser chooser) {
  auto [window, problem] = openWindow();
  if (!window) {
    err << "shop: cannot open a window (" << problem << "); the console runs instead\n";
    return nullptr;
  }
  if (!chooser) chooser = [window](const Dialog& dialog) { return messageBox(window, dialog); };
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(session, window, std::move(chooser)));
}

WindowFrontEnd::WindowFrontEnd(AppSession& session, SDL_Window* window, Chooser chooser)
    : session_(session), window_(window), chooser_(std::move(chooser)) {
  session_.application().setUrlOpenedObserver(
      [](const std::string& url) { std::cout << "shop: opened outside the app: " << url << std::endl; });
  // SDL delivers SDL_TEXTINPUT events, which carry typed characters to the driver, only after text
  // input is started.
  SDL_StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() {
  session_.application().setUrlOpenedObserver({});
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int WindowFrontEnd::run() {
  while (turn(kTurnMilliseconds)) {
  }
  return 0;
}

bool WindowFrontEnd::turn(int timeoutMilliseconds) {
  SDL_Event event;
  // Only the first event waits up to the timeout; the rest already queued are drained without
  // waiting, stopping once one asks to quit.
  if (SDL_WaitEventTimeout(&event, timeoutMilliseconds)) {
    do {
      // handle runs first, so each event is handled even when dirty_ is already true; dirty_ ||
      // handle(event) would skip it.
      dirty_ = handle(event) || dirty_;
    } while (!quit_ && SDL_PollEvent(&event));
  }
  if (quit_) return false;
  dirty_ = session_.pump() > 0 || dirty_;
  dirty_ = askQuestions() || dirty_;
  if (dirty_ && std::chrono::steady_clock::now() - lastPaint_ >= kFrameInterval) repaint();
  return true;
}

kit::Size WindowFrontEnd::size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<double>(width), static_cast<double>(height)};
}

kit::Point WindowFrontEnd::pointAt(int x, int y, kit::Size window, kit::Size screen) {
  // Scales window coordinates to screen points: in a 480×1040 window over a 390×844 point screen,
  // (240, 520) maps to (195, 422).
  return {x * screen.width / window.width, y * screen.height / window.height};
}

kit::Point WindowFrontEnd::pointAt(int x, int y) const {
  return pointAt(x, y, size(), kit::Screen::main().bounds().size);
}

WindowFrontEnd::Surface WindowFrontEnd::surfaceOf(const kit::Image& image, std::uint32_t format) {
  // SDL reads the image's bytes in place; the converted copy owns its own.
  auto* pixels = const_cast<std::uint8_t*>(image.rgba().data());
  // The pitch is width × 4 bytes, with no row padding. source is freed when the function returns,
  // so the image needs to live only for this call.
  const Surface source(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32, image.width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
  if (!source) return nullptr;
  Surface converted(SDL_ConvertSurfaceFormat(source.get(), format, 0));
  // With no blending, the blit copies alpha as it is instead of mixing with what the window
  // surface held.
  if (converted) SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
  return converted;
}

bool WindowFrontEnd::handle(const SDL_Event& event) {
  auto& driver = session_.driver();
  // Any mouse or key press lifts the hold, even one that does nothing else.
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN) holdQuestions_ = false;
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      return event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) pressedAt_ = pointAt(event.button.x, event.button.y);
      return false;
    case SDL_MOUSEBUTTONUP:
      return event.button.button == SDL_BUTTON_LEFT && release(pointAt(event.button.x, event.button.y));
    case SDL_MOUSEWHEEL: {
      // With SDL_MOUSEWHEEL_FLIPPED the values come reversed, and sign undoes that. Vertical is
      // kept and horizontal negated, so one notch up (y = 1) becomes a 40-point drag downward.
      const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      return scrollWheel(-sign * event.wheel.x, sign * event.wheel.y);
    }
    case SDL_TEXTINPUT:
      return driver.typeIntoFirstResponder(event.text.text);
    case SDL_DROPFILE: {
      // The dropped path is freed with SDL_free on every return path; a null path answers false.
      const std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, &SDL_free);
      return file && answerWithText(file.get());
    }
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          return driver.pressReturn();
        case SDLK_BACKSPACE:
          return driver.deleteBackward();
        case SDLK_ESCAPE:
          // Escape answers the waiting file question with the text "cancel"; with no such question
          // it changes nothing.
          return answerWithText(kCancel);
        default:
          return false;
      }
    default:
      return false;
  }
}

bool WindowFrontEnd::release(kit::Point at) {
  if (!pressedAt_) return false;
  // exchange clears the press before the tap or drag runs, so a second release without a new press
  // does nothing.
  const auto from = *std::exchange(pressedAt_, std::nullopt);
  const double dx = at.x - from.x;
  const double dy = at.y - from.y;
  auto& driver = session_.driver();
  // The threshold is on straight-line distance. A move of (3, 2) is about 3.6 points, so it taps
  // at the press point; (3, 3) is about 4.24, so it drags by (3, 3).
  return std::hypot(dx, dy) < kTapSlop ? driver.tapAt(from) : driver.dragFrom(from, dx, dy);
}

// A notch up moves the content down, as a finger dragging it down would.
bool WindowFrontEnd::scrollWheel(int dx, int dy) {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return session_.driver().dragFrom(pointAt(x, y), dx * kWheelStep, dy * kWheelStep);
}

bool WindowFrontEnd::askQuestions() {
  if (holdQuestions_) return false;
  // Alerts come before prompts, and only the newest shown alert is asked; prompts wait while any
  // alert is shown.
  if (const auto& alerts = kit::Alert::shown(); !alerts.empty()) {
    const auto alert = alerts.back();
    const auto chosen = ask(dialogFor(*alert));
    if (chosen) alert->answer(*chosen);
    return chosen.has_value();
  }
  const auto questions = session_.prompter().pending();
  // Only the oldest question is looked at. A text question only sets the title and returns false,
  // which also keeps any later choice questions waiting.
  const auto& question = questions.empty() ? kit::PromptQuestion{} : questions.front();
  showTitle(question.takesText ? question.text + " Drop the file on the window, or press Escape." : kTitle);
  if (questions.empty() || question.takesText) return false;
  const auto chosen = ask(dialogFor(question));
  return chosen && session_.prompter().answer(question.topic, question.choices[*chosen]);
}

void WindowFrontEnd::showTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, title_.c_str());
}

bool WindowFrontEnd::answerWithText(const std::string& text) {
  const auto questions = session_.prompter().pending();
  const auto question = std::find_if(questions.begin(), questions.end(), [](const auto& q) { return q.takesText; });
  return question != questions.end() && session_.prompter().answer(question->topic, text);
}

std::optional<int> WindowFrontEnd::ask(const Dialog& dialog) {
  if (dirty_) repaint();  // the screen behind the dialog as it is now
  const auto chosen = chooser_(dialog);
  // An index outside the buttons counts as no answer, like a closed dialog, so a custom chooser
  // cannot pick a missing choice.
  if (chosen && *chosen >= 0 && *chosen < static_cast<int>(dialog.buttons.size())) return chosen;
  holdQuestions_ = true;
  return std::nullopt;
}

void WindowFrontEnd::repaint() {
  // dirty_ and lastPaint_ are reset before rendering, so a failed render or conversion waits for a
  // new change before trying again.
  dirty_ = false;
  lastPaint_ = std::chrono::steady_clock::now();
  const auto image = kit::Renderer::renderWindow(*session_.window(), kit::Screen::main().scale());
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!image || image->empty() || !target) return;
  const auto shown = surfaceOf(*image, target->format->format);
  if (!shown) return;
  SDL_BlitScaled(shown.get(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace shop::cli
