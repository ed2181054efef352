/*
 * First step of recovery or unlock by phone. It checks the number, asks the server to text a code,
 * and on success starts the app-wide SMS cool-down and opens the code screen. That screen gets the
 * number, the captcha and the mode, so it can resend the code and choose between reset and unlock.
 */
#include "account/FindPasswordMobileViewController.h"

#include "account/MessageCheckingViewController.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "services/NetWorkHelper.h"
#include "services/TTIFormatValidate.h"
#include "ui/RequestHud.h"

namespace shop {

FindPasswordMobileViewController::FindPasswordMobileViewController()
    : CaptchaFormViewController({.title = "找回密码",
                                 .userPlaceholder = "请输入手机号",
                                 .userKeyboard = kit::KeyboardType::NumberPad,
                                 .buttonTitle = "下一步"}) {}

void FindPasswordMobileViewController::clickButtonNext() {
  const std::string phoneNum = fieldUser()->text();
  const std::string imageCode = fieldAuthCode()->text();
  // Only the number is checked here; the captcha goes to the server as typed.
  if (!TTIFormatValidate::isValidateMobilePhone(phoneNum)) {
    return kit::ProgressHud::shared().showError("请输入正确的手机号", true);
  }
  // The success handler holds the screen strongly, so it lives until the reply comes, and copies
  // both strings so the code screen gets exactly what was sent.
  NetWorkHelper::shareInstance().getAuthCodeForForgetPasswordWithPhone_number(
      phoneNum, imageCode, isUnlock(),
      {.startFn = RequestHud::progress("正在获取验证码..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = std::static_pointer_cast<FindPasswordMobileViewController>(shared_from_this()), phoneNum,
                     imageCode](const std::optional<kit::Json>&,
                                const kit::Json&) { screen->codeSent(phoneNum, imageCode); },
       .failureFn = RequestHud::showFieldError()});
}

void FindPasswordMobileViewController::codeSent(const std::string& phoneNum, const std::string& imageCode) {
  // The countdown is app-wide; the code screen ties its own code button to this same countdown
  // when its view is built.
  AppDelegate::shared()->smsCodeCountdown().setTimerStart();
  auto next = std::make_shared<MessageCheckingViewController>();
  next->setPhoneNum(phoneNum);
  next->setStrImageCode(imageCode);
  // Passing the mode on makes the code screen ask for a new password only for a recovery.
  next->setViewType(viewType());
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(next), true);
  kit::ProgressHud::shared().showSuccess("验证码发送成功", true);
}

}  // namespace shop
