#pragma once

#include <string>

#include "account/CaptchaFormViewController.h"

namespace shop {

// Recovery or unlock by phone, first step: the number and the captcha. Once the server sent the SMS code, the
// code screen opens with both. Here fieldAuthCode holds the captcha.
class FindPasswordMobileViewController : public CaptchaFormViewController {
 public:
  FindPasswordMobileViewController();

  std::string className() const override { return "FindPasswordMobileViewController"; }

  void clickButtonNext() override;

 private:
  void codeSent(const std::string& phoneNum, const std::string& imageCode);
};

}  // namespace shop
