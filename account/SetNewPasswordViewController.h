#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/NewPasswordRows.h"
#include "account/SignInStackViewController.h"
#include "services/Request.h"

namespace shop {

class ICTypeButton;

// Recovery by phone with the code already typed elsewhere: only the new password twice, sent with the number, the
// captcha and the SMS code it was given. Nothing opens it.
class SetNewPasswordViewController : public SignInStackViewController {
 public:
  std::string className() const override { return "SetNewPasswordViewController"; }

  void setLoadViewAction() override;

  void clickButtonNext();

  // Absent until given; an absent value is left out of the request.
  const MaybeText& strPhoneNum() const { return strPhoneNum_; }
  void setStrPhoneNum(MaybeText phoneNum) { strPhoneNum_ = std::move(phoneNum); }
  const MaybeText& strImageCode() const { return strImageCode_; }
  void setStrImageCode(MaybeText imageCode) { strImageCode_ = std::move(imageCode); }
  const MaybeText& strAuthCode() const { return strAuthCode_; }
  void setStrAuthCode(MaybeText authCode) { strAuthCode_ = std::move(authCode); }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return passwordRows_->fieldPassword(); }
  const std::shared_ptr<kit::TextField>& fieldPasswordAgain() const { return passwordRows_->fieldPasswordAgain(); }
  const std::shared_ptr<ICTypeButton>& buttonNext() const { return buttonNext_; }

 protected:
  std::string navTitle() const override { return "设置新密码"; }

 private:
  MaybeText strPhoneNum_;
  MaybeText strImageCode_;
  MaybeText strAuthCode_;
  std::optional<NewPasswordRows> passwordRows_;
  std::shared_ptr<ICTypeButton> buttonNext_;
};

}  // namespace shop
