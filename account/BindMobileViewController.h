#pragma once

#include <memory>
#include <string>

#include "account/SettingFormViewController.h"

namespace kit {
class Button;
class TextField;
}  // namespace kit

namespace shop {

// Binds a new phone number with a code sent to it and the current password; a binding that succeeds changes the
// signed-in user's phone and returns to the personal tab. Its code button shows no cool-down, though its code
// requests are refused while one runs.
class BindMobileViewController : public SettingFormViewController {
 public:
  static constexpr char kNibName[] = "BindMobileViewController";

  BindMobileViewController() : SettingFormViewController("绑定手机") {}

  std::string className() const override { return kNibName; }

  void setLoadViewAction() override;
  void clickButtonGetCode();
  void clickButtonNext();

  const std::shared_ptr<kit::TextField>& fieldMobile() const { return fieldMobile_; }
  const std::shared_ptr<kit::TextField>& fieldAuthCode() const { return fieldAuthCode_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::Button>& buttonNext() const { return buttonNext_; }

 protected:
  void addInterfaceFile() const override;

 private:
  std::shared_ptr<kit::TextField> fieldMobile_;
  std::shared_ptr<kit::TextField> fieldAuthCode_;
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::Button> buttonNext_;
};

}  // namespace shop
