/*
 * Hands the button to the delegate, which keeps it as its auth-code button.
 */
#include "app/SmsCodeCountdown.h"

#include "app/AppDelegate.h"

namespace shop {

void SmsCodeCountdown::setButtonIsEnable(std::shared_ptr<kit::Button> button) {
  appDelegate_.setButtonAuthCode(std::move(button));
}

}  // namespace shop
