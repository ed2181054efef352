/*
 * Builds the phone binding form in code: a new-number field, a code field beside a get-code
 * button, a password field and a bind button. Get-code checks the number's length, then asks the
 * server to send an SMS code. Bind checks all three fields, sends the request, and on success
 * stores the phone in BoundContacts and returns to the root screen. Unlike
 * AccountForm::smsCodeSent, a sent code here only shows the HUD and starts no cool-down.
 */
#include "account/BindMobileViewController.h"

#include "account/BoundContacts.h"
#include "account/SettingForm.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {
constexpr char kWantsPhone[] = "请输入11位手机号";
}  // namespace

void BindMobileViewController::addInterfaceFile() const {
  kit::Nib::add(kNibName, [](const std::any& owner) -> kit::Nib::Objects {
    auto* screen = ownerOf<BindMobileViewController>(owner);
    if (!screen) return {};
    const double width = kit::Screen::main().bounds().width();
    auto root = SettingForm::root();
    screen->fieldMobile_ = SettingForm::field(20, "fieldMobile", "请输入新手机号");
    screen->fieldMobile_->setKeyboardType(kit::KeyboardType::NumberPad);
    screen->fieldAuthCode_ = SettingForm::field(70, "fieldAuthCode", "请输入验证码");
    // The frame is narrowed to leave room for the button. On a 375-point screen the field spans
    // 10–255 and the button 265–365.
    screen->fieldAuthCode_->setFrame({10, 70, width - 130, 40});
    screen->fieldAuthCode_->setKeyboardType(kit::KeyboardType::NumberPad);
    auto getCode = SettingForm::button({width - 110, 70, 100, 40}, "buttonAuthCode", "获取验证码");
    getCode->titleLabel()->setFont(kit::Font::system(14));
    screen->fieldPassword_ = SettingForm::field(120, "fieldPassword", "请输入密码", true);
    screen->buttonNext_ = SettingForm::button({10, 190, width - 20, 44}, "buttonNext", "绑定");
    // getCode is owned only by the root view; its action targets the screen, not the button.
    connect(*getCode, screen, "clickButtonGetCode:", &BindMobileViewController::clickButtonGetCode);
    connect(*screen->buttonNext_, screen, "clickButtonNext:", &BindMobileViewController::clickButtonNext);
    root->addSubview(screen->fieldMobile_);
    root->addSubview(screen->fieldAuthCode_);
    root->addSubview(getCode);
    root->addSubview(screen->fieldPassword_);
    root->addSubview(screen->buttonNext_);
    return {root};
  });
}

void BindMobileViewController::setLoadViewAction() {
  dressForm({fieldMobile_.get(), fieldAuthCode_.get(), fieldPassword_.get()}, *buttonNext_);
}

void BindMobileViewController::clickButtonGetCode() {
  // Uses the same length check as bind, so a number that could not be bound gets no code.
  if (!BoundContacts::isPhoneLength(fieldMobile_->text()))
    return kit::ProgressHud::shared().showError(kWantsPhone, true);
  NetWorkHelper::shareInstance().getAuthCodeWithPhone_number(
      fieldMobile_->text(), "",
      {.startFn = RequestHud::progress("正在获取验证码..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [](const std::optional<kit::Json>&,
                       const kit::Json&) { kit::ProgressHud::shared().showSuccess("验证码发送成功", true); },
       .failureFn = RequestHud::showFailure()});
}

void BindMobileViewController::clickButtonNext() {
  auto& hud = kit::ProgressHud::shared();
  // The checks run in order (phone, code, password), and the first failure stops the request.
  if (!BoundContacts::isPhoneLength(fieldMobile_->text())) return hud.showError(kWantsPhone, true);
  if (fieldAuthCode_->text().empty()) return hud.showError("请输入验证码", true);
  if (fieldPassword_->text().empty()) return hud.showError("请输入密码", true);
  NetWorkHelper::shareInstance().bindingMobileWithPhone_number(
      fieldMobile_->text(), fieldAuthCode_->text(), fieldPassword_->text(),
      {.startFn = RequestHud::progress("正在绑定..."),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self<BindMobileViewController>(), phone = fieldMobile_->text()](const std::optional<kit::Json>&,
                                                                                     const kit::Json&) {
             BoundContacts::setPhone(phone);
             screen->returnToRootShowing("绑定成功");
           },
       .failureFn = RequestHud::showFieldError()});
}

}  // namespace shop
