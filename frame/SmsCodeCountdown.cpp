/*
 * Keeps no state of its own: each call reads and writes the delegate's countdown, timer and
 * button, and mirrors whether a cool-down runs into user defaults. setTimerStart arms the timer,
 * whose ticks call TimerCountdown until it reaches zero and restores the idle state.
 */
#include "frame/SmsCodeCountdown.h"

#include <string>

#include "frame/AppDelegate.h"
#include "platform/core/RunLoop.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Button.h"
#include "services/LocalStoreKeys.h"

namespace shop {

namespace {
void setIsCountdown(bool running) {
  const auto defaults = kit::UserDefaults::standard();
  defaults->setBool(local_store::kIsCountdown, running);
  defaults->synchronize();
}
}  // namespace

void SmsCodeCountdown::setButtonIsEnable(std::shared_ptr<kit::Button> button) {
  if (!button) return;
  const auto countdown = appDelegate_.countdown();
  // Only kSeconds and 0 enable the button; any value between them is a cool-down in progress.
  button->setEnabled(countdown == kSeconds || countdown == 0);
  appDelegate_.setButtonAuthCode(std::move(button));
}

void SmsCodeCountdown::setTimerStart() {
  setIsCountdown(true);
  // Drops any earlier timer first, so two timers never tick on one countdown.
  stopTimer();
  appDelegate_.setTimer(
      kit::RunLoop::main()->scheduleTimer(1.0, true, [delegate = appDelegate_.weak_from_this()](kit::Timer& timer) {
        if (const auto alive = delegate.lock()) {
          alive->smsCodeCountdown().TimerCountdown();
        } else {
          timer.invalidate();
        }
      }));
  if (const auto button = appDelegate_.buttonAuthCode()) button->setEnabled(false);
}

void SmsCodeCountdown::TimerCountdown() {
  const auto countdown = appDelegate_.countdown() - 1;
  appDelegate_.setCountdown(countdown);
  const auto button = appDelegate_.buttonAuthCode();
  if (button) {
    button->setEnabled(false);
    button->setTitle(std::to_string(countdown) + "S");
  }
  if (countdown != 0) return;
  setIsCountdown(false);
  stopTimer();
  // Reset to kSeconds so the next start shows 59S, 58S, and so on down to 0S.
  appDelegate_.setCountdown(kSeconds);
  if (button) {
    button->setEnabled(true);
    button->setTitle(kIdleTitle);
  }
}

void SmsCodeCountdown::stopTimer() {
  if (const auto& timer = appDelegate_.timer()) timer->invalidate();
  appDelegate_.setTimer(nullptr);
}

}  // namespace shop
