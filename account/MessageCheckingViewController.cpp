#include "account/MessageCheckingViewController.h"

#include "account/AccountForm.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/NetWorkHelper.h"
#include "ui/ICTypeButton.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {

constexpr std::size_t kMaskFrom = 3;
constexpr std::size_t kMaskLength = 6;
constexpr std::size_t kShortestPassword = 8;

double screenWidth() {
  return kit::Screen::main().bounds().width();
}

void backToSignIn(const std::shared_ptr<MessageCheckingViewController>& screen) {
  if (auto navigation = screen->navigationController()) navigation->popToRootViewController(true);
}

}  // namespace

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
  const double passwordsBottom = buildPasswordRows(codeBottom);
  buttonNext_ = AccountForm::nextButton("完成", (viewType_ == 0 ? passwordsBottom : codeBottom) + 20);
  buttonNext_->addTarget(this, "clickButtonNext:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonNext();
  });
  view()->addSubview(buttonNext_);
  AppDelegate::shared()->smsCodeCountdown().setButtonIsEnable(buttonAuthCode_);
}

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

double MessageCheckingViewController::buildPasswordRows(double top) {
  const double width = screenWidth();
  const double row = AccountForm::rowHeight();
  const AccountFieldLook secret{.clearWhileEditing = true, .secure = true};
  fieldPassword_ =
      AccountForm::field("fieldPassword", {6, top + 15, width - 12, row}, "请输入至少8位字母或数字", secret);
  auto passwordLine = AccountForm::line({6, AccountForm::bottom(*fieldPassword_), width - 12, 0.5});
  fieldPasswordAgain_ = AccountForm::field(
      "fieldPasswordAgain", {6, AccountForm::bottom(*passwordLine) + 15, width - 12, row}, "请再次输入密码", secret);
  auto againLine = AccountForm::line({6, AccountForm::bottom(*fieldPasswordAgain_), width - 12, 0.5});
  // An unlock asks for no new password: the rows exist but stay off the screen.
  if (viewType_ == 0) {
    const std::initializer_list<std::shared_ptr<kit::View>> rows = {fieldPassword_, passwordLine, fieldPasswordAgain_,
                                                                    againLine};
    for (const auto& part : rows) view()->addSubview(part);
  }
  return AccountForm::bottom(*againLine);
}

void MessageCheckingViewController::setRefleshDataAction() {
  labelTitle_->setText("已向手机" + maskedPhoneNum(phoneNum_) + "发送验证信息!");
}

void MessageCheckingViewController::clickButtonGetCode() {
  NetWorkHelper::shareInstance().getAuthCodeForForgetPasswordWithPhone_number(
      phoneNum_, strImageCode_, AccountForm::modeText(viewType_),
      {.startFn = RequestHud::progress("正在获取验证码..."),
       .endFn = RequestHud::dismiss(),
       .successFn = AccountForm::smsCodeSent(),
       .failureFn = RequestHud::showFailure()});
}

void MessageCheckingViewController::clickButtonNext() {
  if (viewType_ == 0) return resetPassword();
  unlock();
}

void MessageCheckingViewController::resetPassword() {
  auto& hud = kit::ProgressHud::shared();
  if (fieldAuthCode_->text().empty()) return hud.showError("请输入验证码", false);
  if (AccountForm::length(fieldPassword_->text()) < kShortestPassword) return hud.showError("请输入8位以上密码", false);
  if (fieldPasswordAgain_->text().empty()) return hud.showError("请再次输入密码", false);
  if (fieldPassword_->text() != fieldPasswordAgain_->text()) return hud.showError("两次密码输入结果不同", false);
  NetWorkHelper::shareInstance().findPswWithphone_number(
      phoneNum_, strImageCode_, fieldAuthCode_->text(), fieldPassword_->text(), fieldPasswordAgain_->text(),
      {.startFn = RequestHud::progress("正在修改密码"),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self()](const std::optional<kit::Json>&, const kit::Json&) {
             kit::ProgressHud::shared().showSuccess("密码修改成功", false);
             backToSignIn(screen);
           },
       .failureFn =
           [](const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<kit::Json>&) {
             kit::ProgressHud::shared().showError("出错啦,请重试!", false);
           }});
}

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
