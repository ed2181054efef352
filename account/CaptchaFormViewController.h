#pragma once

#include <memory>
#include <string>

#include "account/AccountForm.h"
#include "account/SignInStackViewController.h"
#include "platform/ui/TextField.h"

namespace kit {
class Button;
}  // namespace kit

namespace shop {

class ICTypeButton;

// What the e-mail and phone steps of recovery and unlock share: a login row and a captcha row over the sign-in
// background, the round button under them, and the captcha picture loaded
// when the view is built and on every tap on it. kRecoverPassword recovers a forgotten password, any other value
// unlocks the account.
class CaptchaFormViewController : public SignInStackViewController {
 public:
  struct Look {
    std::string title;
    std::string userPlaceholder;
    kit::KeyboardType userKeyboard = kit::KeyboardType::Default;
    std::string buttonTitle;
  };

  explicit CaptchaFormViewController(Look look) : look_(std::move(look)) {}

  void setLoadViewAction() override;

  void refreshData();
  void clickImageCode();
  virtual void clickButtonNext() = 0;

  int viewType() const { return viewType_; }
  void setViewType(int viewType) { viewType_ = viewType; }
  const std::shared_ptr<kit::TextField>& fieldUser() const { return fieldUser_; }
  const std::shared_ptr<kit::TextField>& fieldAuthCode() const { return fieldAuthCode_; }
  const std::shared_ptr<kit::Button>& imageCode() const { return imageCode_; }
  const std::shared_ptr<ICTypeButton>& buttonNext() const { return buttonNext_; }

 protected:
  std::string navTitle() const override { return look_.title; }
  // The mode as the server takes it.
  std::string isUnlock() const;

 private:
  Look look_;
  int viewType_ = AccountForm::kRecoverPassword;
  std::shared_ptr<kit::TextField> fieldUser_;
  std::shared_ptr<kit::TextField> fieldAuthCode_;
  std::shared_ptr<kit::Button> imageCode_;
  std::shared_ptr<ICTypeButton> buttonNext_;
};

}  // namespace shop
