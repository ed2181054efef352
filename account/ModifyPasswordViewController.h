#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/SettingFormViewController.h"

namespace kit {
class Button;
class TextField;
}  // namespace kit

namespace shop {

// The password change: the old password, the new one twice; a change that succeeds returns to the personal tab.
// The user stays signed in.
class ModifyPasswordViewController : public SettingFormViewController {
 public:
  static constexpr char kNibName[] = "ModifyPasswordViewController";

  ModifyPasswordViewController() : SettingFormViewController("密码修改") {}

  std::string className() const override { return kNibName; }

  void setLoadViewAction() override;
  void clickButtonSave();

  const std::shared_ptr<kit::TextField>& fieldOldPsw() const { return fieldOldPsw_; }
  const std::shared_ptr<kit::TextField>& fieldNewPws() const { return fieldNewPws_; }
  const std::shared_ptr<kit::TextField>& fieldNewPswAgain() const { return fieldNewPswAgain_; }
  const std::shared_ptr<kit::Button>& buttonSave() const { return buttonSave_; }

 protected:
  void addInterfaceFile() const override;

 private:
  // The first field left wrong, as the text to show; none when all may go.
  std::optional<std::string> refusal() const;

  std::shared_ptr<kit::TextField> fieldOldPsw_;
  std::shared_ptr<kit::TextField> fieldNewPws_;
  std::shared_ptr<kit::TextField> fieldNewPswAgain_;
  std::shared_ptr<kit::Button> buttonSave_;
};

}  // namespace shop
