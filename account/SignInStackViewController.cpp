/*
 * Gives each sign-in stack screen its bar: titled once after loading, made see-through again
 * before every appearance, and popped by the left action.
 */
#include "account/SignInStackViewController.h"

#include "account/AccountForm.h"
#include "platform/ui/NavigationController.h"

namespace shop {

void SignInStackViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  AccountForm::setUpBar(*this, navTitle());
}

void SignInStackViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  AccountForm::seeThrough(*this);
}

void SignInStackViewController::setNavLeftAction() {
  // With no navigation controller the back arrow does nothing.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace shop
