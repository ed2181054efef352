#pragma once

#include <memory>
#include <string>

#include "account/AccountForm.h"
#include "account/SignInStackViewController.h"
#include "platform/ui/Nib.h"

namespace kit {
class Button;
}

namespace shop {

// The channel, phone or e-mail, of a password recovery (kRecoverPassword) or of an account unlock (any other value).
// Its two buttons come from the interface file named after the class.
class FindPasswordViewController : public SignInStackViewController {
 public:
  static constexpr char kNibName[] = "FindPasswordViewController";
  static void registerInterfaceFile();

  std::string className() const override { return "FindPasswordViewController"; }

  void loadView() override;
  void setLoadViewAction() override;

  void clickButtonMobile();
  void clickButtonEmail();

  int viewType() const { return viewType_; }
  void setViewType(int viewType) { viewType_ = viewType; }
  // Outlets of the interface file; the view tree owns the buttons.
  std::shared_ptr<kit::Button> buttonMobile() const { return buttonMobile_.lock(); }
  void setButtonMobile(const std::shared_ptr<kit::Button>& button) { buttonMobile_ = button; }
  std::shared_ptr<kit::Button> buttonEmail() const { return buttonEmail_.lock(); }
  void setButtonEmail(const std::shared_ptr<kit::Button>& button) { buttonEmail_ = button; }

 protected:
  std::string navTitle() const override { return viewType_ == AccountForm::kRecoverPassword ? "找回方式" : "解锁方式"; }

 private:
  static kit::Nib::Objects build(const std::any& owner);

  int viewType_ = AccountForm::kRecoverPassword;
  std::weak_ptr<kit::Button> buttonMobile_;
  std::weak_ptr<kit::Button> buttonEmail_;
};

}  // namespace shop
