#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/SettingFormViewController.h"

namespace kit {
class Button;
class Label;
class TextField;
}  // namespace kit

namespace shop {

// The phone check before re-binding: a code goes to the bound phone on opening, the user types it with the
// password, and a check that passes opens phone binding. Its code button shows the app-wide cool-down.
class ModifyMobileOldViewController : public SettingFormViewController {
 public:
  static constexpr char kNibName[] = "ModifyMobileOldViewController";

  ModifyMobileOldViewController() : SettingFormViewController("短信验证") {}

  std::string className() const override { return kNibName; }

  void setLoadViewAction() override;
  void clickButtonGetCode();
  void clickButtonNext();

  const std::shared_ptr<kit::Label>& labelTip() const { return labelTip_; }
  const std::shared_ptr<kit::TextField>& fieldNewPsw() const { return fieldNewPsw_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::Button>& buttonAuthCode() const { return buttonAuthCode_; }
  const std::shared_ptr<kit::Button>& buttonNext() const { return buttonNext_; }

 protected:
  void addInterfaceFile() const override;

 private:
  void checked();

  std::shared_ptr<kit::Label> labelTip_;
  std::shared_ptr<kit::TextField> fieldNewPsw_;
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::Button> buttonAuthCode_;
  std::shared_ptr<kit::Button> buttonNext_;
};

}  // namespace shop
