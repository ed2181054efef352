/*
 * Second step of recovery or unlock by phone. It shows a masked number, the SMS code row and, for
 * a recovery only, the new-password rows, all stacked down from one running bottom. The code
 * button resends with the number and captcha from the phone screen and follows the app-wide
 * cool-down. The finish button either resets the password through NewPasswordRows or asks the
 * server to unlock; a successful unlock returns to the sign-in screen.
 */
#include "account/MessageCheckingViewController.h"

#include "account/AccountForm.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/ICTypeButton.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// Masking starts at index 3 and covers at most six characters.
constexpr std::size_t kMaskFrom = 3;
constexpr std::size_t kMaskLength = 6;

void backToSignIn(const std::shared_ptr<MessageCheckingViewController>& screen) {
  if (auto navigation = screen->navigationController()) navigation->popToRootViewController(true);
}

}  // namespace

// For 11 digits "13812345678" the length is 11 and hiddenEnd is min(11, 9) = 9, giving
// "138******78". For "12345" hiddenEnd is 5, giving "123******". Six stars are written whatever
// the length; a number of three characters or fewer comes back unchanged.
std::string MessageCheckingViewController::maskedPhoneNum(const std::string& phoneNum) {
  // Only 11-digit numbers get here; a shorter one hides what it has from the 4th character on.
  const std::size_t length = kit::text::utf16Length(phoneNum);
  if (length <= kMaskFrom) return phoneNum;
  const std::size_t hiddenEnd = std::min(length, kMaskFrom + kMaskLength);
  return kit::text::substring(phoneNum, 0, kMaskFrom) + "******" +
         kit::text::substring(phoneNum, hiddenEnd, length - hiddenEnd);
}

void MessageCheckingViewController::setLoadViewAction() {
  AccountForm::addBackground(*view());
  const double codeBottom = buildCodeRow();
  // The rows are built in both modes, so the password accessors have a value once the view is
  // built. They are 15 points below the code line.
  passwordRows_.emplace(codeBottom + 15);
  // An unlock asks for no new password: the rows exist but stay off the screen.
  if (viewType_ == AccountForm::kRecoverPassword) passwordRows_->addTo(*view());
  // The button sits 20 points below the lowest visible row: the password rows for a recovery, the
  // code line for an unlock.
  buttonNext_ = AccountForm::nextButton(
      "完成", (viewType_ == AccountForm::kRecoverPassword ? passwordRows_->bottom() : codeBottom) + 20);
  buttonNext_->addTarget(this, "clickButtonNext:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonNext();
  });
  view()->addSubview(buttonNext_);
  // This ties the code button to the countdown the phone screen started, so a resend waits for the
  // same cool-down.
  AppDelegate::shared()->smsCodeCountdown().setButtonIsEnable(buttonAuthCode_);
}

// Stacks the rows downward: a title at y 74, 25 tall; the code field 4 below it, leaving 102
// points on the right; the code button 84 × 31 in that space, 3 above the field's top; then a
// half-point line under the field.
double MessageCheckingViewController::buildCodeRow() {
  const double width = screenWidth();
  labelTitle_ = std::make_shared<kit::Label>(kit::Rect{0, 74, width, 25});
  labelTitle_->setIdentifier("labelTitle");
  labelTitle_->setFont(kit::Font::system(9));
  labelTitle_->setTextColor(kit::Color::rgb(168, 170, 172));
  labelTitle_->setBackgroundColor(kit::Color::clear());
  labelTitle_->setTextAlignment(kit::TextAlignment::Center);
  labelTitle_->setNumberOfLines(1);
  view()->addSubview(labelTitle_);

  fieldAuthCode_ = AccountForm::field("fieldAuthCode",
                                      {6, AccountForm::bottom(*labelTitle_) + 4, width - 102, AccountForm::rowHeight()},
                                      "请输入短信验证码", {.keyboard = kit::KeyboardType::NumberPad});
  view()->addSubview(fieldAuthCode_);
  buttonAuthCode_ = ICTypeButton::buttonWithType(kit::ButtonType::Custom, 2);
  buttonAuthCode_->setIdentifier("buttonAuthCode");
  buttonAuthCode_->setFrame({width - 90, fieldAuthCode_->frame().y() - 3, 84, 31});
  buttonAuthCode_->setTitle("获取验证码");
  buttonAuthCode_->titleLabel()->setFont(kit::Font::system(12));
  buttonAuthCode_->addTarget(this, "clickButtonGetCode:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonGetCode();
  });
  view()->addSubview(buttonAuthCode_);
  auto codeLine = AccountForm::line({6, AccountForm::bottom(*fieldAuthCode_), width - 102, 0.5});
  view()->addSubview(codeLine);
  return AccountForm::bottom(*codeLine);
}

void MessageCheckingViewController::setRefleshDataAction() {
  // The title is set on refresh, because phoneNum_ is given after construction and may not be set
  // when the view is built.
  labelTitle_->setText("已向手机" + maskedPhoneNum(phoneNum_) + "发送验证信息!");
}

void MessageCheckingViewController::clickButtonGetCode() {
  // The code is resent with the number and captcha of the first step, since the server wants the
  // captcha again.
  NetWorkHelper::shareInstance().getAuthCodeForForgetPasswordWithPhone_number(
      phoneNum_, strImageCode_, AccountForm::modeText(viewType_),
      {.startFn = RequestHud::progress("正在获取验证码..."),
       .endFn = RequestHud::dismiss(),
       .successFn = AccountForm::smsCodeSent(),
       .failureFn = RequestHud::showFailure()});
}

void MessageCheckingViewController::clickButtonNext() {
  if (viewType_ == AccountForm::kRecoverPassword) return resetPassword();
  unlock();
}

void MessageCheckingViewController::resetPassword() {
  // The code is checked before the password rows, and the rows' own check must also pass before
  // anything is sent.
  if (fieldAuthCode_->text().empty()) return kit::ProgressHud::shared().showError("请输入验证码", false);
  if (passwordRows_->check()) passwordRows_->send(self(), phoneNum_, strImageCode_, fieldAuthCode_->text());
}

// The unlock sends whatever the code field holds; the server judges it.
void MessageCheckingViewController::unlock() {
  NetWorkHelper::shareInstance().unlockPswWithphone_number(
      phoneNum_, strImageCode_, fieldAuthCode_->text(),
      {.startFn = RequestHud::progress("正在解锁..."),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self()](const std::optional<kit::Json>&, const kit::Json&) {
             backToSignIn(screen);
             kit::ProgressHud::shared().showSuccess("账号解锁成功", true);
           },
       .failureFn = RequestHud::showFailure()});
}

}  // namespace shop
