/*
 * Builds the two secret password rows with their underlines, checks the two texts, and sends the
 * phone recovery request with them. The constructor places each element from AccountForm::bottom
 * of the one above it, so the rows only need a starting y. They appear only after addTo puts them
 * into a view, and bottom() gives the y under the last line for whatever is placed below. check()
 * is meant to run before send(), which reads both fields' texts at the moment it is called.
 */
#include "account/NewPasswordRows.h"

#include "account/AccountForm.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/RequestHud.h"

namespace shop {

// Every element is inset 6 points on each side (width - 12), and the second field starts 15 points
// under the first line.
NewPasswordRows::NewPasswordRows(double firstY) {
  const double width = kit::Screen::main().bounds().width();
  const double row = AccountForm::rowHeight();
  const AccountFieldLook secret{.clearWhileEditing = true, .secure = true};
  fieldPassword_ = AccountForm::field("fieldPassword", {6, firstY, width - 12, row}, "请输入至少8位字母或数字", secret);
  passwordLine_ = AccountForm::line({6, AccountForm::bottom(*fieldPassword_), width - 12, 0.5});
  fieldPasswordAgain_ = AccountForm::field(
      "fieldPasswordAgain", {6, AccountForm::bottom(*passwordLine_) + 15, width - 12, row}, "请再次输入密码", secret);
  againLine_ = AccountForm::line({6, AccountForm::bottom(*fieldPasswordAgain_), width - 12, 0.5});
}

void NewPasswordRows::addTo(kit::View& view) const {
  const std::initializer_list<std::shared_ptr<kit::View>> parts = {fieldPassword_, passwordLine_, fieldPasswordAgain_,
                                                                   againLine_};
  for (const auto& part : parts) view.addSubview(part);
}

double NewPasswordRows::bottom() const {
  return AccountForm::bottom(*againLine_);
}

// Checks run in a fixed order and only the first failure is shown. For example, a 5-character
// password with an empty second field reports only the length refusal.
bool NewPasswordRows::check() const {
  auto& hud = kit::ProgressHud::shared();
  const std::string& password = fieldPassword_->text();
  const std::string& again = fieldPasswordAgain_->text();
  const char* refusal = nullptr;
  if (AccountForm::length(password) < AccountForm::kShortestPassword) {
    refusal = "请输入8位以上密码";
  } else if (again.empty()) {
    refusal = "请再次输入密码";
  } else if (password != again) {
    refusal = "两次密码输入结果不同";
  }
  if (refusal) hud.showError(refusal, false);
  return refusal == nullptr;
}

void NewPasswordRows::send(const std::shared_ptr<kit::ViewController>& screen, const MaybeText& phoneNum,
                           const MaybeText& imageCode, const MaybeText& authCode) const {
  // The success handler holds the screen, so it can still pop it. Failure ignores the reply's
  // details and always shows one fixed message.
  NetWorkHelper::shareInstance().findPswWithphone_number(
      phoneNum, imageCode, authCode, fieldPassword_->text(), fieldPasswordAgain_->text(),
      {.startFn = RequestHud::progress("正在修改密码"),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen](const std::optional<kit::Json>&, const kit::Json&) {
             kit::ProgressHud::shared().showSuccess("密码修改成功", false);
             // A screen that has left its navigation stack has no controller, so nothing is
             // popped.
             if (auto navigation = screen->navigationController()) navigation->popToRootViewController(true);
           },
       .failureFn =
           [](const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<kit::Json>&) {
             kit::ProgressHud::shared().showError("出错啦,请重试!", false);
           }});
}

}  // namespace shop
