/*
 * Sign-up screen. The rows are built top to bottom, and each builder returns the y where the next
 * one starts. Typing an email address slides the SMS-code row shut, and typing anything else opens
 * it. A phone sign-up needs that code, while an email sign-up does not. After registration, a
 * phone user is signed in at once with the same password, and an email user goes back with a
 * message to activate by mail. The SMS button is handed to the app-wide countdown.
 */
#include "account/RegisterViewController.h"

#include "account/AccountForm.h"
#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "platform/device/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "services/ICCookiesHelper.h"
#include "services/ICSessionHelper.h"
#include "services/NetWorkHelper.h"
#include "services/TTIFormatValidate.h"
#include "ui/ICFrameHelper.h"
#include "ui/ICTypeButton.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

constexpr double kSlide = 0.5;

}  // namespace

void RegisterViewController::setLoadViewAction() {
  AccountForm::addBackground(*view());
  // Each builder takes the bottom of the previous one, so this nesting fixes the order of the
  // rows.
  buildPasswordRows(buildAuthCodeRow(buildLoginRows()));
  refreshData();
  AppDelegate::shared()->smsCodeCountdown().setButtonIsEnable(buttonAuthCode_);
}

double RegisterViewController::buildLoginRows() {
  const double width = screenWidth();
  const double row = AccountForm::rowHeight();
  fieldUser_ = AccountForm::field("fieldUser", {6, 81, width - 12, row}, "手机号/邮箱", {.clearWhileEditing = true});
  fieldUser_->setDelegate(self());
  view()->addSubview(fieldUser_);
  auto userLine = AccountForm::line({6, AccountForm::bottom(*fieldUser_), width - 12, 0.5});
  view()->addSubview(userLine);

  // The field is 102 points narrower than the screen, leaving room for the 84-point image-code
  // button at width - 90.
  fieldImageCode_ =
      AccountForm::field("fieldImageCode", {6, AccountForm::bottom(*userLine) + 15, width - 102, row}, "请输入验证码");
  view()->addSubview(fieldImageCode_);
  imageCode_ = AccountForm::imageCodeButton({width - 90, fieldImageCode_->frame().y(), 84, 31});
  imageCode_->addTarget(this, "clickImageCode:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickImageCode();
  });
  view()->addSubview(imageCode_);
  auto imageCodeLine = AccountForm::line({6, AccountForm::bottom(*fieldImageCode_), width - 102, 0.5});
  view()->addSubview(imageCodeLine);
  return AccountForm::bottom(*imageCodeLine);
}

double RegisterViewController::buildAuthCodeRow(double top) {
  const double width = screenWidth();
  const double row = AccountForm::rowHeight();
  // The height includes the 0.5-point line at y row. Clipping lets a shrinking height hide the
  // field and button inside.
  viewAuthCode_ = std::make_shared<kit::View>(kit::Rect{0, top + 15, width, row + 0.5});
  viewAuthCode_->setIdentifier("viewAuthCode");
  viewAuthCode_->setBackgroundColor(kit::Color::clear());
  viewAuthCode_->setClipsToBounds(true);
  view()->addSubview(viewAuthCode_);

  fieldAuthCode_ = AccountForm::field("fieldAuthCode", {6, 0, width - 102, row}, "请输入短信验证码",
                                      {.keyboard = kit::KeyboardType::NumberPad});
  viewAuthCode_->addSubview(fieldAuthCode_);
  buttonAuthCode_ = ICTypeButton::buttonWithType(kit::ButtonType::Custom, 2);
  buttonAuthCode_->setIdentifier("buttonAuthCode");
  buttonAuthCode_->setFrame({width - 90, 0, 84, 31});
  buttonAuthCode_->setTitle("获取验证码");
  buttonAuthCode_->titleLabel()->setFont(kit::Font::system(14));
  buttonAuthCode_->addTarget(this, "clickButtonGetCode:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonGetCode();
  });
  viewAuthCode_->addSubview(buttonAuthCode_);
  separateLine3_ = AccountForm::line({6, row, width - 102, 0.5});
  separateLine3_->setIdentifier("separateLine3");
  viewAuthCode_->addSubview(separateLine3_);
  return AccountForm::bottom(*viewAuthCode_);
}

void RegisterViewController::buildPasswordRows(double top) {
  const double width = screenWidth();
  const double row = AccountForm::rowHeight();
  const AccountFieldLook secret{.clearWhileEditing = true, .secure = true};
  fieldPassword_ = AccountForm::field("fieldPassword", {6, top + 15, width - 12, row}, "请输入密码", secret);
  view()->addSubview(fieldPassword_);
  auto passwordLine = AccountForm::line({6, AccountForm::bottom(*fieldPassword_), width - 12, 0.5});
  view()->addSubview(passwordLine);
  fieldPasswordAgain_ = AccountForm::field(
      "fieldPasswordAgain", {6, AccountForm::bottom(*passwordLine) + 15, width - 12, row}, "确认密码", secret);
  view()->addSubview(fieldPasswordAgain_);
  auto againLine = AccountForm::line({6, AccountForm::bottom(*fieldPasswordAgain_), width - 12, 0.5});
  view()->addSubview(againLine);

  buttonNext_ = AccountForm::nextButton("完成", AccountForm::bottom(*againLine) + 20);
  buttonNext_->addTarget(this, "clickButtonNext:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonNext();
  });
  view()->addSubview(buttonNext_);
}

void RegisterViewController::refreshData() {
  AccountForm::loadImageCode(imageCode_);
}

void RegisterViewController::clickImageCode() {
  refreshData();
}

void RegisterViewController::textFieldDidEndEditing(kit::TextField&) {
  // Runs whenever the user field finishes editing, so the row follows the latest text.
  collapseAuthCodeRow(TTIFormatValidate::isValidateEmail(fieldUser_->text()));
}

void RegisterViewController::collapseAuthCodeRow(bool collapsed) {
  // An expanding row is unhidden before the slide so that it is visible while it grows. A
  // collapsing row is hidden only when the slide ends.
  const double height = collapsed ? 0 : AccountForm::rowHeight() + 0.5;
  if (!collapsed) viewAuthCode_->setHidden(false);
  kit::View::animate(
      kSlide, [row = viewAuthCode_, height] { row->setFrame(ICFrameHelper::fSetHeight(height, row->frame())); },
      [row = viewAuthCode_, collapsed](bool) {
        // A phone number typed again before the slide ended keeps the row it brought back.
        if (collapsed && row->frame().height() == 0) row->setHidden(true);
      });
}

void RegisterViewController::clickButtonGetCode() {
  auto& hud = kit::ProgressHud::shared();
  // Only a valid mobile number can ask for a code, and the image code is sent with it.
  if (!TTIFormatValidate::isValidateMobilePhone(fieldUser_->text())) return hud.showError("请输入正确的手机号", true);
  NetWorkHelper::shareInstance().getAuthCodeWithPhone_number(fieldUser_->text(), fieldImageCode_->text(),
                                                             {.startFn = RequestHud::progress("正在获取验证码..."),
                                                              .endFn = RequestHud::dismiss(),
                                                              .successFn = AccountForm::smsCodeSent(),
                                                              .failureFn = RequestHud::showFailure()});
}

void RegisterViewController::clickButtonNext() {
  auto& hud = kit::ProgressHud::shared();
  const std::string& loginName = fieldUser_->text();
  if (loginName.empty()) return hud.showError("请输入手机号或邮箱", true);
  // The SMS code is required unless the login name is an email address.
  if (fieldAuthCode_->text().empty() && !TTIFormatValidate::isValidateEmail(loginName)) {
    return hud.showError("请输入验证码", true);
  }
  // Length is checked before matching. For example, two equal 7-character passwords still get the
  // length refusal.
  if (AccountForm::length(fieldPassword_->text()) < AccountForm::kShortestPassword) {
    return hud.showError("请输入8位以上的密码", true);
  }
  if (fieldPassword_->text() != fieldPasswordAgain_->text()) return hud.showError("两次密码输入不同", true);
  signUp(loginName, fieldPassword_->text());
}

// Sign-up sets no endFn. On the phone path, its progress is dismissed by the endFn of the sign-in
// that follows.
void RegisterViewController::signUp(const std::string& loginName, const std::string& password) {
  NetWorkHelper::shareInstance().registerWithLogin_name(
      loginName, fieldAuthCode_->text(), password, fieldPasswordAgain_->text(), fieldImageCode_->text(),
      {.startFn = RequestHud::progress("正在注册..."),
       .successFn =
           [screen = self(), loginName, password](const std::optional<kit::Json>&, const kit::Json&) {
             // A phone sign-up signs in straight away with the name and password just used.
             if (!TTIFormatValidate::isValidateEmail(loginName)) return screen->signInAfterSignUp(loginName, password);
             if (auto navigation = screen->navigationController()) navigation->popViewController(true);
             kit::ProgressHud::shared().showSuccess("注册成功,请前往邮箱激活账号。", true);
           },
       .failureFn = RequestHud::showFieldError()});
}

void RegisterViewController::signInAfterSignUp(const std::string& loginName, const std::string& password) {
  NetWorkHelper::shareInstance().signInWithAccountEmail(
      loginName, password,
      {.endFn = RequestHud::dismiss(),
       .successFn = [screen = self()](const std::optional<kit::Json>& data,
                                      const kit::Json&) { screen->signedIn(data); },
       .failureFn = [](const std::optional<std::string>&, const std::optional<std::string>& message,
                       const std::optional<kit::Json>&) { AccountForm::showSignInRefusal(message); }});
}

void RegisterViewController::signedIn(const std::optional<kit::Json>& data) {
  // A "success" without the user's record would leave the app signed in to nobody: treat it as a bad reply.
  if (!data || !data->is_object()) return RequestHud::showDataError();
  // Cookies for the sign-in address are saved before the user is set and stored, so later requests
  // carry the session.
  ICCookiesHelper::saveCookiesWithUrl(kit::Settings::current().apiBaseUrl + "/sign_in.json");
  AppDelegate::shared()->setUserLogin(Object_User::fromJson(*data));
  ICSessionHelper::userSaveObjectUser(*data);
  // The callback is optional. It runs only when set, and gets viewFather_ before this screen is
  // dismissed.
  if (myLoginSuccess_) myLoginSuccess_(viewFather_);
  dismissViewController(true);
  kit::ProgressHud::shared().showSuccess("注册成功", true);
}

}  // namespace shop
