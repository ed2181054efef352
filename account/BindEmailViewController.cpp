/*
 * Builds the e-mail binding form in code through an interface-file factory that fills the
 * controller's fields via the owner. setLoadViewAction dereferences buttonNext_, so that factory
 * must have run first. A tap on the button checks the input and sends the binding request. On
 * success it stores the e-mail in BoundContacts and returns to the root screen showing "绑定成功".
 */
#include "account/BindEmailViewController.h"

#include "account/BoundContacts.h"
#include "account/SettingForm.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/ICSessionHelper.h"
#include "services/NetWorkHelper.h"
#include "ui/RequestHud.h"

namespace shop {

void BindEmailViewController::addInterfaceFile() const {
  kit::Nib::add(kNibName, [](const std::any& owner) -> kit::Nib::Objects {
    auto* screen = ownerOf<BindEmailViewController>(owner);
    // An owner of another type gets no objects, and the fields stay null.
    if (!screen) return {};
    const double width = kit::Screen::main().bounds().width();
    auto root = SettingForm::root();
    screen->fieldEmail_ = SettingForm::field(20, "fieldEmail", "请输入邮箱地址");
    screen->fieldEmail_->setKeyboardType(kit::KeyboardType::Email);
    screen->fieldPassword_ = SettingForm::field(70, "fieldPassword", "请输入密码", true);
    screen->buttonNext_ = SettingForm::button({10, 140, width - 20, 44}, "buttonNext", "绑定");
    connect(*screen->buttonNext_, screen, "clickButtonNext:", &BindEmailViewController::clickButtonNext);
    root->addSubview(screen->fieldEmail_);
    root->addSubview(screen->fieldPassword_);
    root->addSubview(screen->buttonNext_);
    return {root};
  });
}

void BindEmailViewController::setLoadViewAction() {
  dressForm({fieldEmail_.get(), fieldPassword_.get()}, *buttonNext_);
}

void BindEmailViewController::clickButtonNext() {
  auto& hud = kit::ProgressHud::shared();
  // The e-mail format is checked before the password, and only the first failure is shown.
  if (!ICSessionHelper::stringCheckEmail(fieldEmail_->text())) return hud.showError("请输入正确的邮箱地址", true);
  if (fieldPassword_->text().empty()) return hud.showError("请输入密码", true);
  NetWorkHelper::shareInstance().bindingEmailWithEmail(
      fieldEmail_->text(), fieldPassword_->text(),
      {.startFn = RequestHud::progress("正在绑定..."),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self<BindEmailViewController>(), email = fieldEmail_->text()](const std::optional<kit::Json>&,
                                                                                   const kit::Json&) {
             // The e-mail is stored locally only after the server has accepted the binding.
             BoundContacts::setEmail(email);
             screen->returnToRootShowing("绑定成功");
           },
       .failureFn = RequestHud::showFieldError()});
}

}  // namespace shop
