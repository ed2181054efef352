/*
 * Recovery or unlock by e-mail. After a local check of the address and a non-empty captcha, it
 * sends both with the mode to the server. On success it pops to the root of the stack and tells
 * the user to check their mail; on failure it shows the server's message or a generic retry line.
 */
#include "account/FindPswByEmailViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "services/NetWorkHelper.h"
#include "services/TTIFormatValidate.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {
constexpr char kTryAgain[] = "出错啦,请重试!";
}  // namespace

FindPswByEmailViewController::FindPswByEmailViewController()
    : CaptchaFormViewController({.title = "找回密码", .userPlaceholder = "请输入邮箱", .buttonTitle = "发送验证邮件"}) {
}

void FindPswByEmailViewController::clickButtonNext() {
  auto& hud = kit::ProgressHud::shared();
  // The address is checked before the captcha, so a wrong address is reported even when both are
  // wrong.
  if (!TTIFormatValidate::isValidateEmail(fieldUser()->text())) return hud.showError("请输入正确的邮箱", false);
  if (fieldAuthCode()->text().empty()) return hud.showError("请输入验证码", false);
  NetWorkHelper::shareInstance().findPswWithemail(
      fieldUser()->text(), fieldAuthCode()->text(), isUnlock(),
      {.startFn = RequestHud::progress("正在验证..."),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = std::static_pointer_cast<FindPswByEmailViewController>(shared_from_this())](
               const std::optional<kit::Json>&, const kit::Json&) {
             // The pop happens before the success message, so the message shows over the sign-in
             // screen.
             if (auto navigation = screen->navigationController()) navigation->popToRootViewController(true);
             kit::ProgressHud::shared().showSuccess("邮件已发送,请前往邮箱查看", true);
           },
       .failureFn =
           [](const std::optional<std::string>&, const std::optional<std::string>& message,
              const std::optional<kit::Json>&) {
             // A field error arrives as printed property-list text, which is no sentence for a person.
             if (!message || message->find("message") != std::string::npos) {
               // With no message from the server, the generic retry line is shown.
               return kit::ProgressHud::shared().showError(kTryAgain, false);
             }
             kit::ProgressHud::shared().showError(*message, true);
           }});
}

}  // namespace shop
