/*
 * Builds the password-change form and sends the change request. addInterfaceFile registers a
 * builder under kNibName that creates three secure fields and a save button, and stores them on
 * the screen. setLoadViewAction then styles these same members. clickButtonSave checks the fields
 * locally through refusal first, and only a form that passes goes to the server.
 */
#include "account/ModifyPasswordViewController.h"

#include "account/SettingForm.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/RequestHud.h"

namespace shop {

void ModifyPasswordViewController::addInterfaceFile() const {
  // The builder gets the owning object; for any owner that is not this screen it builds nothing
  // and returns an empty list.
  kit::Nib::add(kNibName, [](const std::any& owner) -> kit::Nib::Objects {
    auto* screen = ownerOf<ModifyPasswordViewController>(owner);
    if (!screen) return {};
    auto root = SettingForm::root();
    // The fields sit at y 20, 70 and 120, 50 points apart, so the button at y 190 clears the last
    // one.
    screen->fieldOldPsw_ = SettingForm::field(20, "fieldOldPsw", "请输入旧密码", true);
    screen->fieldNewPws_ = SettingForm::field(70, "fieldNewPws", "请输入新密码", true);
    screen->fieldNewPswAgain_ = SettingForm::field(120, "fieldNewPswAgain", "请重复输入新密码", true);
    const double width = kit::Screen::main().bounds().width();
    // The button keeps a 10-point margin on each side: on a 320-point screen it is 300 wide.
    screen->buttonSave_ = SettingForm::button({10, 190, width - 20, 44}, "buttonSave", "保存");
    connect(*screen->buttonSave_, screen, "clickButtonSave:", &ModifyPasswordViewController::clickButtonSave);
    for (const auto& field : {screen->fieldOldPsw_, screen->fieldNewPws_, screen->fieldNewPswAgain_}) {
      root->addSubview(field);
    }
    root->addSubview(screen->buttonSave_);
    return {root};
  });
}

void ModifyPasswordViewController::setLoadViewAction() {
  // The members are only set once the builder has run, so this expects the interface file to be
  // loaded first.
  dressForm({fieldOldPsw_.get(), fieldNewPws_.get(), fieldNewPswAgain_.get()}, *buttonSave_);
}

// Checks run in a fixed order and the first failure wins: with all three fields empty, only the
// old-password prompt is shown.
std::optional<std::string> ModifyPasswordViewController::refusal() const {
  if (fieldOldPsw_->text().empty()) return "请输入旧密码";
  if (fieldNewPws_->text().empty()) return "请输入新密码";
  if (fieldNewPswAgain_->text().empty()) return "请重复输入新密码";
  // Equality is checked only after both new fields are non-empty, so a blank repeat gets its own
  // prompt rather than the mismatch text.
  if (fieldNewPws_->text() != fieldNewPswAgain_->text()) return "两次密码输入不同";
  return std::nullopt;
}

void ModifyPasswordViewController::clickButtonSave() {
  // A refused form shows its text and sends nothing.
  if (auto refused = refusal()) return kit::ProgressHud::shared().showError(*refused, true);
  // Both new-password entries are sent, and the request's start and end show and dismiss the
  // progress HUD.
  NetWorkHelper::shareInstance().modifyPasswordWithOldPass(
      fieldOldPsw_->text(), fieldNewPws_->text(), fieldNewPswAgain_->text(),
      {.startFn = RequestHud::progress("正在修改..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self<ModifyPasswordViewController>()](
                        const std::optional<kit::Json>&,
                        const kit::Json&) { screen->returnToRootShowing("密码修改成功"); },
       .failureFn = RequestHud::showFieldError()});
}

}  // namespace shop
