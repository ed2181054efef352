#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/AccountForm.h"
#include "account/NewPasswordRows.h"
#include "account/SignInStackViewController.h"

namespace kit {
class Label;
class TextField;
}  // namespace kit

namespace shop {

class ICTypeButton;

// Recovery or unlock by phone, second step: the SMS code (and for a recovery the new password twice), sent with
// the number and the captcha typed on the phone screen. Success goes back to the sign-in screen.
class MessageCheckingViewController : public SignInStackViewController {
 public:
  std::string className() const override { return "MessageCheckingViewController"; }

  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  void clickButtonGetCode();
  void clickButtonNext();

  // The number with its 4th to 9th characters hidden, as the title line shows it.
  static std::string maskedPhoneNum(const std::string& phoneNum);

  const std::string& phoneNum() const { return phoneNum_; }
  void setPhoneNum(std::string phoneNum) { phoneNum_ = std::move(phoneNum); }
  const std::string& strImageCode() const { return strImageCode_; }
  void setStrImageCode(std::string strImageCode) { strImageCode_ = std::move(strImageCode); }
  int viewType() const { return viewType_; }
  void setViewType(int viewType) { viewType_ = viewType; }
  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }
  const std::shared_ptr<kit::TextField>& fieldAuthCode() const { return fieldAuthCode_; }
  const std::shared_ptr<ICTypeButton>& buttonNext() const { return buttonNext_; }
  const std::shared_ptr<ICTypeButton>& buttonAuthCode() const { return buttonAuthCode_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return passwordRows_->fieldPassword(); }
  const std::shared_ptr<kit::TextField>& fieldPasswordAgain() const { return passwordRows_->fieldPasswordAgain(); }

 protected:
  std::string navTitle() const override { return "短信验证"; }

 private:
  std::shared_ptr<MessageCheckingViewController> self() {
    return std::static_pointer_cast<MessageCheckingViewController>(shared_from_this());
  }
  // Answers the bottom of the code row's line.
  double buildCodeRow();
  void resetPassword();
  void unlock();

  std::string phoneNum_;
  std::string strImageCode_;
  int viewType_ = AccountForm::kRecoverPassword;
  std::shared_ptr<kit::Label> labelTitle_;
  std::shared_ptr<kit::TextField> fieldAuthCode_;
  std::shared_ptr<ICTypeButton> buttonNext_;
  std::shared_ptr<ICTypeButton> buttonAuthCode_;
  std::optional<NewPasswordRows> passwordRows_;
};

}  // namespace shop
