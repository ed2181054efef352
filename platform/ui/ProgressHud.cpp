/*
 * Runs the process's single HUD as plain state plus a history of events. present replaces what is
 * shown and cancels any pending auto-dismiss. Success and error then arm a main-loop timer that
 * calls dismiss. dismiss records an event only when something was visible.
 */
#include "platform/ui/ProgressHud.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

namespace kit {

ProgressHud& ProgressHud::shared() {
  static ProgressHud hud;
  return hud;
}

double ProgressHud::displayDuration(const std::string& text) {
  const auto units = static_cast<double>(text::utf16Length(text));
  // Example: 10 units give 1.1 s, raised to 1.5. 50 units give 3.5 s. 100 units give 6.5 s, capped
  // at 5.
  return std::clamp(0.5 + units * 0.06, 1.5, 5.0);
}

void ProgressHud::show(const std::string& text, bool blocking) {
  present(Kind::Progress, text, blocking);
}

void ProgressHud::showSuccess(const std::string& text, bool blocking) {
  present(Kind::Success, text, blocking);
  // The timer is armed after present, since present cancels whatever timer is pending.
  timer_ = RunLoop::main()->after(displayDuration(text), [this] { dismiss(); });
}

void ProgressHud::showError(const std::string& text, bool blocking) {
  present(Kind::Error, text, blocking);
  timer_ = RunLoop::main()->after(displayDuration(text), [this] { dismiss(); });
}

void ProgressHud::dismiss() {
  cancelTimer();
  if (!visible_) return;
  visible_ = false;
  // A dismissal is recorded only if something was shown, so repeated dismisses log one event.
  history_.push_back({Kind::Dismissed, {}, false});
}

void ProgressHud::reset() {
  // The timer is invalidated first, so the replaced state's timer cannot fire dismiss on the fresh
  // HUD.
  cancelTimer();
  *this = ProgressHud();
}

void ProgressHud::present(Kind kind, const std::string& text, bool blocking) {
  // A pending dismiss from an earlier success or error would otherwise hide this new content.
  cancelTimer();
  visible_ = true;
  kind_ = kind;
  text_ = text;
  blocking_ = blocking;
  history_.push_back({kind, text, blocking});
}

void ProgressHud::cancelTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

}  // namespace kit
