#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Timer;

// The process's one progress HUD: a spinner with a text, or a success or error mark. Each call replaces what was
// shown. With blocking set, a dimmed background covers the screen and takes every touch. Success and error
// dismiss themselves after a delay that grows with the text, on the main loop's clock.
class ProgressHud {
 public:
  enum class Kind { Progress, Success, Error, Dismissed };

  struct Event {
    Kind kind;
    std::string text;
    bool blocking;

    friend bool operator==(const Event&, const Event&) = default;
  };

  static ProgressHud& shared();

  void show(const std::string& text = {}, bool blocking = false);
  void showSuccess(const std::string& text, bool blocking = false);
  void showError(const std::string& text, bool blocking = false);
  void dismiss();

  bool isVisible() const { return visible_; }
  // What is on show (Dismissed when nothing is).
  Kind kind() const { return visible_ ? kind_ : Kind::Dismissed; }
  const std::string& text() const { return text_; }
  bool isBlocking() const { return visible_ && blocking_; }
  // Everything shown and every dismissal, oldest first.
  const std::vector<Event>& history() const { return history_; }
  // Hides the HUD without a trace and forgets the history, for a fresh test.
  void reset();

  // How long a success or error stays: 0.5 s plus 0.06 s per UTF-16 unit of the text, kept within 1.5 to 5 s.
  static double displayDuration(const std::string& text);

 private:
  void present(Kind kind, const std::string& text, bool blocking);
  void cancelTimer();

  bool visible_ = false;
  Kind kind_ = Kind::Dismissed;
  std::string text_;
  bool blocking_ = false;
  std::vector<Event> history_;
  std::shared_ptr<Timer> timer_;
};

}  // namespace kit
