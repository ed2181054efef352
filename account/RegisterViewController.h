#pragma once

#include <functional>
#include <string>

#include "app/X6FatherViewController.h"

namespace shop {

// Registration, pushed from the sign-in screen with its opener's value and success operation. For now a plain
// screen.
class RegisterViewController : public X6FatherViewController {
 public:
  using MyLoginSuccess = std::function<void(int viewFather)>;

  std::string className() const override { return "RegisterViewController"; }

  int viewFather() const { return viewFather_; }
  void setViewFather(int viewFather) { viewFather_ = viewFather; }
  const MyLoginSuccess& myLoginSuccess() const { return myLoginSuccess_; }
  void setMyLoginSuccess(MyLoginSuccess loginSuccess) { myLoginSuccess_ = std::move(loginSuccess); }

 private:
  int viewFather_ = 0;
  MyLoginSuccess myLoginSuccess_;
};

}  // namespace shop
