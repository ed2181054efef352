/*
 * Builds the new-password screen from the shared password rows, starting at the first row's
 * height. A confirm button sits 20 points below the rows; its tap checks them and sends them with
 * the phone number, captcha and SMS code this screen was given.
 */
#include "account/SetNewPasswordViewController.h"

#include "account/AccountForm.h"
#include "ui/ICTypeButton.h"

namespace shop {

namespace {
// Where the first row of the recovery forms starts.
constexpr double kFirstRowY = 71;
}  // namespace

void SetNewPasswordViewController::setLoadViewAction() {
  AccountForm::addBackground(*view());
  passwordRows_.emplace(kFirstRowY);
  passwordRows_->addTo(*view());
  buttonNext_ = AccountForm::nextButton("确定", passwordRows_->bottom() + 20);
  buttonNext_->addTarget(
      this, "clickButtonNext:",
      [weak =
           std::weak_ptr(std::static_pointer_cast<SetNewPasswordViewController>(shared_from_this()))](kit::Control&) {
        // The button holds the screen only weakly, so a tap after the screen is gone does nothing.
        if (auto screen = weak.lock()) screen->clickButtonNext();
      });
  view()->addSubview(buttonNext_);
}

void SetNewPasswordViewController::clickButtonNext() {
  // send runs only once check() passes.
  if (passwordRows_->check()) passwordRows_->send(shared_from_this(), strPhoneNum_, strImageCode_, strAuthCode_);
}

}  // namespace shop
