#pragma once

#include <string>

#include "account/CaptchaFormViewController.h"

namespace shop {

// Recovery or unlock by e-mail: the address and the captcha; the server sends the mail, and the stack goes back
// to the sign-in screen.
class FindPswByEmailViewController : public CaptchaFormViewController {
 public:
  FindPswByEmailViewController();

  std::string className() const override { return "FindPswByEmailViewController"; }

  void clickButtonNext() override;
};

}  // namespace shop
