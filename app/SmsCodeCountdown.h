#pragma once

#include <memory>

namespace kit {
class Button;
}

namespace shop {

class AppDelegate;

// The application-wide cool-down of the SMS-code buttons, kept in the delegate's countdown, timer and button.
// A stand-in until the cool-down itself is written: it only holds the button handed over.
class SmsCodeCountdown {
 public:
  explicit SmsCodeCountdown(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  void setButtonIsEnable(std::shared_ptr<kit::Button> button);

 private:
  AppDelegate& appDelegate_;
};

}  // namespace shop
