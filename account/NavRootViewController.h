#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/X6FatherViewController.h"
#include "platform/core/Json.h"

namespace kit {
class Button;
class ImageView;
class TextField;
}  // namespace kit

namespace shop {

// The sign-in screen, always the root of a stack presented over the tab frame. A successful sign-in keeps the
// session (cookies, user, last login name), hands the opener's value back to its success operation, closes the
// stack and fetches the cart for its count.
class NavRootViewController : public X6FatherViewController {
 public:
  using MyLoginSuccess = std::function<void(int viewFather)>;

  NavRootViewController() = default;
  // initWithViewFather:LoginSuccess: — without an operation neither value is kept.
  NavRootViewController(int viewFather, MyLoginSuccess loginSuccess);

  std::string className() const override { return "NavRootViewController"; }

  void setNavLeftAction() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  void clickButtonLogin();
  void clickButtonForget();
  void clickButtonRegister();
  void clickButtonEye();
  void getCartNum();

  const std::shared_ptr<kit::ImageView>& imageHead() const { return imageHead_; }
  const std::shared_ptr<kit::TextField>& fieldUser() const { return fieldUser_; }
  const std::shared_ptr<kit::TextField>& fieldPassword() const { return fieldPassword_; }
  const std::shared_ptr<kit::Button>& buttonLogin() const { return buttonLogin_; }
  const std::shared_ptr<kit::Button>& buttonRegister() const { return buttonRegister_; }
  const std::shared_ptr<kit::Button>& buttonForget() const { return buttonForget_; }
  int viewFather() const { return viewFather_; }
  void setViewFather(int viewFather) { viewFather_ = viewFather; }
  const MyLoginSuccess& myLoginSuccess() const { return myLoginSuccess_; }
  void setMyLoginSuccess(MyLoginSuccess loginSuccess) { myLoginSuccess_ = std::move(loginSuccess); }

 private:
  std::shared_ptr<NavRootViewController> self() {
    return std::static_pointer_cast<NavRootViewController>(shared_from_this());
  }
  void buildHeader();
  // Answers the bottom of the rule under the password.
  double buildFields();
  void buildButtons(double rulesBottom);
  void signedIn(const std::optional<kit::Json>& data);
  void signInFailed(const std::optional<std::string>& message, const std::optional<kit::Json>& reply);

  std::shared_ptr<kit::ImageView> imageHead_;
  std::shared_ptr<kit::TextField> fieldUser_;
  std::shared_ptr<kit::TextField> fieldPassword_;
  std::shared_ptr<kit::Button> buttonLogin_;
  std::shared_ptr<kit::Button> buttonRegister_;
  std::shared_ptr<kit::Button> buttonForget_;
  int viewFather_ = 0;
  MyLoginSuccess myLoginSuccess_;
};

}  // namespace shop
