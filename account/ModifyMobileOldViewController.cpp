/*
 * The phone check before re-binding. Its interface builder creates the tip, the code and password
 * fields and the two buttons straight into this screen. On load the tip shows the bound phone
 * masked, a code is requested at once, and the code button follows the app-wide cool-down. The
 * next button sends phone, code and password; a check that passes pushes phone binding.
 */
#include "account/ModifyMobileOldViewController.h"

#include "account/BindMobileViewController.h"
#include "account/BoundContacts.h"
#include "account/SettingForm.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {
// Only reachable for a user whose phone is not bound: nothing is sent for such a user.
constexpr char kNoPhone[] = "无手机号";
}  // namespace

void ModifyMobileOldViewController::addInterfaceFile() const {
  // The builder writes the views straight into the owning screen. It returns nothing when the
  // owner is not a ModifyMobileOldViewController.
  kit::Nib::add(kNibName, [](const std::any& owner) -> kit::Nib::Objects {
    auto* screen = ownerOf<ModifyMobileOldViewController>(owner);
    if (!screen) return {};
    const double width = kit::Screen::main().bounds().width();
    auto root = SettingForm::root();
    screen->labelTip_ = std::make_shared<kit::Label>(kit::Rect{10, 12, width - 20, 20});
    screen->labelTip_->setIdentifier("labelTip");
    screen->labelTip_->setFont(kit::Font::system(13));
    screen->labelTip_->setTextColor(kit::Color::rgb(75, 76, 78));
    screen->fieldNewPsw_ = SettingForm::field(40, "fieldNewPsw", "请输入验证码");
    // The frame replaces the one from SettingForm::field to leave room for the code button. On a
    // 375-wide screen the field spans 10 to 255 and the button 265 to 365, a 10-point gap.
    screen->fieldNewPsw_->setFrame({10, 40, width - 130, 40});
    screen->fieldNewPsw_->setKeyboardType(kit::KeyboardType::NumberPad);
    screen->buttonAuthCode_ = SettingForm::button({width - 110, 40, 100, 40}, "buttonAuthCode", "获取验证码");
    screen->buttonAuthCode_->titleLabel()->setFont(kit::Font::system(14));
    screen->fieldPassword_ = SettingForm::field(90, "fieldPassword", "请输入密码", true);
    // The next button sits at y 160, below the password field placed at 90 by SettingForm::field.
    screen->buttonNext_ = SettingForm::button({10, 160, width - 20, 44}, "buttonNext", "下一步");
    connect(*screen->buttonAuthCode_, screen,
            "clickButtonGetCode:", &ModifyMobileOldViewController::clickButtonGetCode);
    connect(*screen->buttonNext_, screen, "clickButtonNext:", &ModifyMobileOldViewController::clickButtonNext);
    root->addSubview(screen->labelTip_);
    root->addSubview(screen->fieldNewPsw_);
    root->addSubview(screen->buttonAuthCode_);
    root->addSubview(screen->fieldPassword_);
    root->addSubview(screen->buttonNext_);
    return {root};
  });
}

void ModifyMobileOldViewController::setLoadViewAction() {
  dressForm({fieldNewPsw_.get(), fieldPassword_.get()}, *buttonNext_);
  if (auto phone = BoundContacts::phone()) {
    // BoundContacts::phone answers only 11-unit numbers, so characters 0–2 and 9–10 always exist.
    // "13812345678" shows as "138******78", as in maskedPhoneNum.
    labelTip_->setText("已向手机" + kit::text::substring(*phone, 0, 3) + "******" + kit::text::substring(*phone, 9, 2) +
                       "发送验证码!");
  } else {
    labelTip_->setText(kNoPhone);
  }
  // A code is requested as soon as the view is built, before the button is tied to the countdown.
  clickButtonGetCode();
  AppDelegate::shared()->smsCodeCountdown().setButtonIsEnable(buttonAuthCode_);
}

void ModifyMobileOldViewController::clickButtonGetCode() {
  // The phone is read again on each tap, so a binding made meanwhile is used.
  auto phone = BoundContacts::phone();
  if (!phone) return kit::ProgressHud::shared().showError(kNoPhone, true);
  NetWorkHelper::shareInstance().getAuthCodeWithPhone_number(
      *phone, "",
      {.startFn = RequestHud::progress("正在获取验证码..."),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [](const std::optional<kit::Json>&, const kit::Json&) {
             // The countdown starts only when the server reports the code sent.
             if (auto delegate = AppDelegate::shared()) delegate->smsCodeCountdown().setTimerStart();
             kit::ProgressHud::shared().showSuccess("验证码发送成功", true);
           },
       .failureFn = RequestHud::showFailure()});
}

void ModifyMobileOldViewController::clickButtonNext() {
  auto& hud = kit::ProgressHud::shared();
  // The checks run in order (code, password, then bound phone), and only the first failure is
  // shown. fieldNewPsw_ is the code field here.
  if (fieldNewPsw_->text().empty()) return hud.showError("请输入验证码", true);
  if (fieldPassword_->text().empty()) return hud.showError("请输入密码", true);
  auto phone = BoundContacts::phone();
  if (!phone) return hud.showError(kNoPhone, true);
  // The success handler holds the screen strongly until the reply comes.
  NetWorkHelper::shareInstance().checkingMobileWithPhone_number(
      *phone, fieldNewPsw_->text(), fieldPassword_->text(),
      {.startFn = RequestHud::progress("正在验证..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self<ModifyMobileOldViewController>()](const std::optional<kit::Json>&,
                                                                     const kit::Json&) { screen->checked(); },
       .failureFn = RequestHud::showFieldError()});
}

void ModifyMobileOldViewController::checked() {
  if (auto navigation = navigationController()) {
    // The binding screen is pushed on top of this one.
    navigation->pushViewController(std::make_shared<BindMobileViewController>(), true);
  }
  kit::ProgressHud::shared().showSuccess("验证成功", true);
}

}  // namespace shop
