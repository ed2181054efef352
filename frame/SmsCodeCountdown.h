#pragma once

#include <cstdint>
#include <memory>

namespace kit {
class Button;
}

namespace shop {

class AppDelegate;

// The one application-wide cool-down of the SMS-code buttons: after a code was sent, 60 seconds pass before the
// next can be asked for, counted down on whichever code button was handed over last. It keeps its state in the
// delegate's countdown, timer and button, and "isCountdown" tells NetWorkHelper to refuse code requests meanwhile.
// Main thread only.
class SmsCodeCountdown {
 public:
  static constexpr std::int64_t kSeconds = 60;
  static constexpr char kIdleTitle[] = "获取验证码";

  explicit SmsCodeCountdown(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  // The screen on show hands its code button over; it takes touches only while no cool-down runs. Handing over
  // no button keeps the one held.
  void setButtonIsEnable(std::shared_ptr<kit::Button> button);
  // Starts the cool-down on a repeating one-second timer.
  void setTimerStart();
  // One second of the cool-down; the last one ends it.
  void TimerCountdown();

 private:
  void stopTimer();

  AppDelegate& appDelegate_;
};

}  // namespace shop
