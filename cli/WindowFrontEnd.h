#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace kit {
class Image;
}

namespace shop::cli {

class AppSession;

// The shop program's window front end: shows the app's screen in a desktop window at the screen's scale and acts on
// it as a finger would, through the driver: a click taps, a drag (or the wheel) pans or scrolls, typed text, the
// return key and backspace go to the field being edited. The stand-ins' questions and the app's alerts come up as
// dialogs answered with the mouse. Runs on real time, repainting when the app changed.
class WindowFrontEnd {
 public:
  // A question put in a dialog, one button per answer.
  struct Dialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int escapeButton = -1;  // what closing the dialog answers; -1 for nothing
  };
  // Shows the dialog; answers the index of the button chosen, none when it could not be shown or was closed.
  using Chooser = std::function<std::optional<int>(const Dialog&)>;

  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

  // Opens the window over the launched session, or tells err why there is no display to open it on and answers
  // none. Without a chooser, dialogs are message boxes over the window.
  static std::unique_ptr<WindowFrontEnd> open(AppSession& session, std::ostream& err, Chooser chooser = {});
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Shows the app until the window is closed. Answers 0.
  int run();
  // One turn of run: takes the events waiting (waiting up to the timeout for the first), runs what fell due in the
  // app, puts the questions waiting and repaints when something changed. False once the window is closed.
  bool turn(int timeoutMilliseconds);

  // The window's size in its own coordinates (those of its mouse events).
  kit::Size size() const;

  // Where a point of a window of that size falls on the screen, in points.
  static kit::Point pointAt(int x, int y, kit::Size window, kit::Size screen);
  // A copy of the image in an SDL pixel format (SDL_PIXELFORMAT_*), copied as it is, alpha included.
  static Surface surfaceOf(const kit::Image& image, std::uint32_t format);

 private:
  WindowFrontEnd(AppSession& session, SDL_Window* window, Chooser chooser);

  // Acts on one event; true when the app may have changed.
  bool handle(const SDL_Event& event);
  bool release(kit::Point at);
  bool scrollWheel(int dx, int dy);
  kit::Point pointAt(int x, int y) const;
  // Puts the newest alert, then the oldest stand-in question, in a dialog; true when one was answered. A question
  // that takes a file path shows no dialog: the window's title asks for a file dropped on it, or Escape.
  bool askQuestions();
  // Answers the oldest question that takes a file path; false when none waits.
  bool answerWithText(const std::string& text);
  void showTitle(const std::string& title);
  // The button chosen; none (holding further questions until the person acts) when the dialog was closed.
  std::optional<int> ask(const Dialog& dialog);
  void repaint();

  AppSession& session_;
  SDL_Window* window_;
  Chooser chooser_;
  std::optional<kit::Point> pressedAt_;
  bool dirty_ = true;
  bool quit_ = false;
  bool holdQuestions_ = false;  // a dialog was closed unanswered: ask again when the person acts
  std::chrono::steady_clock::time_point lastPaint_;
  std::string title_;
};

}  // namespace shop::cli
