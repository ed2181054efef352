/*
 * Builds the shared captcha form, wires its two buttons to this screen, and reloads the captcha
 * picture through AccountForm. The mode held in viewType_ is turned into the server's text by
 * isUnlock for the subclasses' requests.
 */
#include "account/CaptchaFormViewController.h"

#include "account/AccountForm.h"
#include "platform/ui/Button.h"
#include "ui/ICTypeButton.h"

namespace shop {

void CaptchaFormViewController::setLoadViewAction() {
  AccountForm::addBackground(*view());
  auto rows = AccountForm::captchaRows(*view(), look_.userPlaceholder, look_.userKeyboard, look_.buttonTitle);
  fieldUser_ = std::move(rows.fieldUser);
  fieldAuthCode_ = std::move(rows.fieldAuthCode);
  imageCode_ = std::move(rows.imageCode);
  buttonNext_ = std::move(rows.buttonNext);
  // The handlers hold only a weak pointer, so the buttons never keep a closed screen alive; a tap
  // after it is gone does nothing.
  const auto weak = std::weak_ptr(std::static_pointer_cast<CaptchaFormViewController>(shared_from_this()));
  imageCode_->addTarget(this, "clickImageCode:", [weak](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickImageCode();
  });
  buttonNext_->addTarget(this, "clickButtonNext:", [weak](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonNext();
  });
  // The first captcha is fetched while the view is built, so the picture is there before any tap.
  refreshData();
}

void CaptchaFormViewController::refreshData() {
  AccountForm::loadImageCode(imageCode_);
}

void CaptchaFormViewController::clickImageCode() {
  refreshData();
}

std::string CaptchaFormViewController::isUnlock() const {
  return AccountForm::modeText(viewType_);
}

}  // namespace shop
