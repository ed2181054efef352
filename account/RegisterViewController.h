#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/SignInStackViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TextField.h"

namespace kit {
class Button;
class View;
}  // namespace kit

namespace shop {

class ICTypeButton;

// Sign-up with a phone number (captcha, then an SMS code) or an e-mail address (captcha only), pushed from the
// sign-in screen with its opener's value and success operation. A phone sign-up signs the new account in and
// closes the whole sign-in stack; an e-mail sign-up goes back to the sign-in screen to wait for activation.
class RegisterViewController : public SignInStackViewController, public kit::TextFieldDelegate {
 public:
  using MyLoginSuccess = std::function<void(int viewFather)>;

  std::string className() const override { return "RegisterViewController"; }

  void setLoadViewAction() override;

  void refreshData();
  void clickImageCode();
  void textFieldDidEndEditing(kit::TextField& field) override;
  void clickButtonGetCode();
  void clickButtonNext();

  int viewFather() const { return viewFather_; }
  void setViewFather(int viewFather) { viewFather_ = viewFather; }
  const MyLoginSuccess& myLoginSuccess() const { return myLoginSuccess_; }
  void setMyLoginSuccess(MyLoginSuccess loginSuccess) { myLoginSuccess_ = std::move(loginSuccess); }

  const std::shared_ptr<kit::View>& separateLine3() const { return separateLine3_; }
  const std::shared_ptr<kit::TextField>& fieldUser() const { return fieldUser_; }
  const std::shared_ptr<kit::TextField>& fieldAuthCode() const { return fieldAuthCode_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::TextField>& fieldPasswordAgain() const { return fieldPasswordAgain_; }
  const std::shared_ptr<ICTypeButton>& buttonNext() const { return buttonNext_; }
  const std::shared_ptr<ICTypeButton>& buttonAuthCode() const { return buttonAuthCode_; }
  const std::shared_ptr<kit::TextField>& fieldImageCode() const { return fieldImageCode_; }
  const std::shared_ptr<kit::Button>& imageCode() const { return imageCode_; }
  const std::shared_ptr<kit::View>& viewAuthCode() const { return viewAuthCode_; }

 protected:
  std::string navTitle() const override { return "注册"; }

 private:
  std::shared_ptr<RegisterViewController> self() {
    return std::static_pointer_cast<RegisterViewController>(shared_from_this());
  }
  // Each answers the bottom of what it built.
  double buildLoginRows();
  double buildAuthCodeRow(double top);
  void buildPasswordRows(double top);
  void signUp(const std::string& loginName, const std::string& password);
  void signInAfterSignUp(const std::string& loginName, const std::string& password);
  void signedIn(const std::optional<kit::Json>& data);
  void collapseAuthCodeRow(bool collapsed);

  std::shared_ptr<kit::View> separateLine3_;
  int viewFather_ = 0;
  MyLoginSuccess myLoginSuccess_;
  std::shared_ptr<kit::TextField> fieldUser_;
  std::shared_ptr<kit::TextField> fieldAuthCode_;
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::TextField> fieldPasswordAgain_;
  std::shared_ptr<ICTypeButton> buttonNext_;
  std::shared_ptr<ICTypeButton> buttonAuthCode_;
  std::shared_ptr<kit::TextField> fieldImageCode_;
  std::shared_ptr<kit::Button> imageCode_;
  std::shared_ptr<kit::View> viewAuthCode_;
};

}  // namespace shop
