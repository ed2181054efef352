#pragma once

#include <memory>
#include <string>

#include "account/SettingFormViewController.h"

namespace kit {
class Button;
class TextField;
}  // namespace kit

namespace shop {

// Binds an e-mail address with the current password; a binding that succeeds changes the signed-in user's
// e-mail and returns to the personal tab.
class BindEmailViewController : public SettingFormViewController {
 public:
  static constexpr char kNibName[] = "BindEmailViewController";

  BindEmailViewController() : SettingFormViewController("绑定邮箱") {}

  std::string className() const override { return kNibName; }

  void setLoadViewAction() override;
  void clickButtonNext();

  const std::shared_ptr<kit::TextField>& fieldEmail() const { return fieldEmail_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::Button>& buttonNext() const { return buttonNext_; }

 protected:
  void addInterfaceFile() const override;

 private:
  std::shared_ptr<kit::TextField> fieldEmail_;
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::Button> buttonNext_;
};

}  // namespace shop
