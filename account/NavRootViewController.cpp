/*
 * Builds the sign-in screen in code and runs the sign-in request. setLoadViewAction lays out a
 * background, a round header image, two underlined fields and three buttons. Each one is placed
 * below the last by reading that view's frame, so the build steps must run in order. Buttons reach
 * the screen through weak references, while request callbacks hold a strong one. On success the
 * reply's record becomes the app's user and session, and the login name is stored and read back
 * into the user field on each refresh. The opener's operation then runs with its value and the
 * stack closes.
 */
#include "account/NavRootViewController.h"

#include "account/AccountForm.h"
#include "account/FindPasswordViewController.h"
#include "account/RegisterViewController.h"
#include "frame/AppDelegate.h"
#include "platform/core/OpenStepText.h"
#include "platform/device/Settings.h"
#include "platform/image/Image.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "services/ICCookiesHelper.h"
#include "services/ICSessionHelper.h"
#include "services/LocalStoreKeys.h"
#include "services/NetWorkHelper.h"
#include "services/syncCartCountFromCookie.h"
#include "ui/ICImageHelper.h"
#include "ui/ICSeparatorLine.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// The failure handler compares the reply's message against these two texts and replaces each with
// a fixed prompt.
constexpr char kUnconfirmed[] = "authentication.failure.unconfirmed";
constexpr char kLocked[] = "authentication.failure.locked";

// Makes a field with white text and placeholder on a clear background, plus an icon on the left.
// On a 320-point screen the icon box is 40 by 20.
std::shared_ptr<kit::TextField> inputField(const kit::Rect& frame, const std::string& placeholder,
                                           const std::string& icon) {
  auto field = std::make_shared<kit::TextField>(frame);
  field->setBackgroundColor(kit::Color::clear());
  field->setPlaceholder(placeholder);
  field->setPlaceholderColor(kit::Color::white());
  field->setTextColor(kit::Color::white());
  field->setFont(kit::Font::system(14));
  field->setContentVerticalAlignment(kit::VerticalAlignment::Center);
  field->setKeyboardType(kit::KeyboardType::Default);
  field->setClearButtonMode(kit::ViewMode::WhileEditing);
  const double width = screenWidth();
  auto iconView = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 0.125 * width, 0.0625 * width});
  iconView->setImage(kit::Image::named(icon));
  iconView->setContentMode(kit::ContentMode::AspectFit);
  field->setLeftView(std::move(iconView));
  field->setLeftViewMode(kit::ViewMode::Always);
  return field;
}

// Makes a clear button with white 15-point text set to the right edge of its frame.
std::shared_ptr<kit::Button> textButton(const kit::Rect& frame, const std::string& title) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setBackgroundColor(kit::Color::clear());
  button->setTitle(title);
  button->setTitleColor(kit::Color::white());
  button->titleLabel()->setFont(kit::Font::system(15));
  button->setContentHorizontalAlignment(kit::HorizontalAlignment::Right);
  return button;
}

// The lowest y of a view's frame, used to stack each element under the previous one.
double bottom(const kit::View& view) {
  return view.frame().maxY();
}

}  // namespace

NavRootViewController::NavRootViewController(int viewFather, MyLoginSuccess loginSuccess) {
  // Without an operation, viewFather_ stays 0 and no operation is kept.
  if (!loginSuccess) return;
  viewFather_ = viewFather;
  myLoginSuccess_ = std::move(loginSuccess);
}

void NavRootViewController::setNavLeftAction() {
  // Closes the whole presented stack, not just this page.
  dismissViewController(true);
}

void NavRootViewController::setLoadViewAction() {
  setNavTitleWithString("登录");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightItemWith(nullptr);
  // Order matters: the fields are placed under imageHead_, and the buttons under the bottom that
  // buildFields returns.
  buildHeader();
  buildButtons(buildFields());
}

void NavRootViewController::buildHeader() {
  const kit::Rect screen = kit::Screen::main().bounds();
  auto background = std::make_shared<kit::ImageView>(screen);
  background->setImage(kit::Image::named("login_background"));
  background->setContentMode(kit::ContentMode::ScaleToFill);
  // Inserted at index 0, so the background sits behind every later subview.
  view()->insertSubview(background, 0);

  // The side is about 0.3 of the width, and the corner radius set below is half the side, so the
  // image is a circle. On a 320-point screen the side is 95 and the radius 47.5.
  const double side = 0.296875 * screen.width();
  imageHead_ = std::make_shared<kit::ImageView>(kit::Rect{(screen.width() - side) / 2, 80, side, side});
  imageHead_->setIdentifier("imageHead");
  imageHead_->setImage(kit::Image::named("login_header"));
  imageHead_->setContentMode(kit::ContentMode::AspectFit);
  imageHead_->setClipsToBounds(true);
  imageHead_->layer().cornerRadius = 0.1484375 * screen.width();
  imageHead_->layer().borderWidth = 4;
  imageHead_->layer().borderColor = kit::Color::white();
  view()->addSubview(imageHead_);
}

double NavRootViewController::buildFields() {
  const double width = screenWidth();
  // Field height follows the width: 28 points on a 320-point screen.
  const double height = 0.0875 * width;
  // The user field starts 24 points below the header. On a 320-point screen the header ends at 80
  // + 95 = 175, so the field starts at 199.
  fieldUser_ = inputField({24, bottom(*imageHead_) + 24, width - 48, height}, "手机号/邮箱", "login_user");
  fieldUser_->setIdentifier("fieldUser");
  view()->addSubview(fieldUser_);
  // A 1-point rule drawn at the field's bottom edge underlines it.
  auto firstRule = std::make_shared<ICSeparatorLine>(bottom(*fieldUser_), 1);
  view()->addSubview(firstRule);

  fieldPassword_ = inputField({24, bottom(*firstRule) + 15, width - 48, height}, "密码", "login_psw");
  fieldPassword_->setIdentifier("fieldPassword");
  fieldPassword_->setSecureTextEntry(true);
  view()->addSubview(fieldPassword_);
  auto secondRule = std::make_shared<ICSeparatorLine>(bottom(*fieldPassword_), 1);
  view()->addSubview(secondRule);
  return bottom(*secondRule);
}

void NavRootViewController::buildButtons(double rulesBottom) {
  const double width = screenWidth();
  // The radius of 22 is half the 44-point height, which gives the button round ends.
  buttonLogin_ = std::make_shared<kit::Button>(kit::Rect{26, rulesBottom + 20, width - 52, 44});
  buttonLogin_->setIdentifier("buttonLogin");
  buttonLogin_->setBackgroundColor(kit::Color::rgb(84, 187, 157));
  buttonLogin_->setTitle("登录");
  buttonLogin_->setTitleColor(kit::Color::white());
  buttonLogin_->titleLabel()->setFont(kit::Font::system(16));
  buttonLogin_->layer().cornerRadius = 22;
  view()->addSubview(buttonLogin_);

  const double linksY = bottom(*buttonLogin_) + 13;
  // Right-aligned 26 points from the edge: on a 320-point screen this button spans x 224 to 294,
  // and the register button takes the 40 points to its left, from 184.
  buttonForget_ = textButton({width - 96, linksY, 70, 20}, "找回密码");
  buttonForget_->setIdentifier("buttonForget");
  view()->addSubview(buttonForget_);
  buttonRegister_ = textButton({buttonForget_->frame().x() - 40, linksY, 40, 20}, "注册");
  buttonRegister_->setIdentifier("buttonRegister");
  view()->addSubview(buttonRegister_);

  // Weak captures keep the buttons from holding the screen alive; a tap after it is gone does
  // nothing.
  const std::weak_ptr<NavRootViewController> weak = self();
  buttonLogin_->addTarget(this, "clickButtonLogin", [weak](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonLogin();
  });
  buttonForget_->addTarget(this, "clickButtonForget", [weak](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonForget();
  });
  buttonRegister_->addTarget(this, "clickButtonRegister", [weak](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonRegister();
  });
}

void NavRootViewController::setRefleshDataAction() {
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    // Clear background and shadow images let the login background show through the bar.
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
    bar.setShadowImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
  }
  // Fills in the last name that signedIn saved, on every refresh; an empty string when none is
  // stored.
  fieldUser_->setText(kit::UserDefaults::standard()->string(local_store::kUsername).value_or(""));
}

void NavRootViewController::clickButtonLogin() {
  auto& hud = kit::ProgressHud::shared();
  // Both fields are checked in order, and the first empty one stops the request.
  if (fieldUser_->text().empty()) return hud.showError("请输入账号", true);
  if (fieldPassword_->text().empty()) return hud.showError("请输入密码", true);
  // The callbacks capture a shared pointer to the screen, so they can still reach it when the
  // reply arrives.
  NetWorkHelper::shareInstance().signInWithAccountEmail(
      fieldUser_->text(), fieldPassword_->text(),
      {.startFn = RequestHud::progress("正在登录..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self()](const std::optional<kit::Json>& data,
                                      const kit::Json&) { screen->signedIn(data); },
       .failureFn = [screen = self()](
                        const std::optional<std::string>&, const std::optional<std::string>& message,
                        const std::optional<kit::Json>& reply) { screen->signInFailed(message, reply); }});
}

void NavRootViewController::signedIn(const std::optional<kit::Json>& data) {
  // A "success" without the user's record would leave the app signed in to nobody: treat it as a bad reply.
  if (!data || !data->is_object()) return RequestHud::showDataError();
  // Saves the cookies set for the sign-in address, built from the current API base.
  ICCookiesHelper::saveCookiesWithUrl(kit::Settings::current().apiBaseUrl + "/sign_in.json");
  AppDelegate::shared()->setUserLogin(Object_User::fromJson(*data));
  ICSessionHelper::userSaveObjectUser(*data);
  const auto defaults = kit::UserDefaults::standard();
  // Stored and synchronized at once so the next refresh can fill the field.
  defaults->setString(local_store::kUsername, fieldUser_->text());
  defaults->synchronize();
  // The opener's operation runs before the stack is dismissed and gets the value given at
  // construction.
  if (myLoginSuccess_) myLoginSuccess_(viewFather_);
  dismissViewController(true);
  kit::ProgressHud::shared().showSuccess("登录成功", true);
  // The cart request starts only after a successful sign-in.
  getCartNum();
}

void NavRootViewController::getCartNum() {
  NetWorkHelper::shareInstance().getCartDataWithStartFn(
      {.successFn = [](const std::optional<kit::Json>&, const kit::Json&) { syncCartCountFromCookie("/cart.json"); }});
}

void NavRootViewController::signInFailed(const std::optional<std::string>& message,
                                         const std::optional<kit::Json>& reply) {
  // A reply whose code field, written as text, equals "601" pushes the unlock form. The error
  // below is still shown.
  if (reply && reply->is_object() && reply->contains("code") && kit::openstep::description((*reply)["code"]) == "601") {
    auto unlock = std::make_shared<FindPasswordViewController>();
    unlock->setViewType(AccountForm::kUnlockAccount);
    navigationController()->pushViewController(std::move(unlock), true);
  }
  auto& hud = kit::ProgressHud::shared();
  const std::string text = message.value_or("");
  // The two known messages get fixed texts shown with false; any other message is shown as it is,
  // with true.
  if (text == kUnconfirmed) return hud.showError("继续操作前请先到邮箱激活您的账号", false);
  if (text == kLocked) return hud.showError("账号被锁定", false);
  hud.showError(text, true);
}

void NavRootViewController::clickButtonForget() {
  // Opens the same form as the unlock path, set up for password recovery instead.
  auto recovery = std::make_shared<FindPasswordViewController>();
  recovery->setViewType(AccountForm::kRecoverPassword);
  navigationController()->pushViewController(std::move(recovery), true);
}

void NavRootViewController::clickButtonRegister() {
  auto registration = std::make_shared<RegisterViewController>();
  // The registration screen gets the opener's value and operation, so a sign-up can complete the
  // flow this screen started.
  registration->setViewFather(viewFather_);
  registration->setMyLoginSuccess(myLoginSuccess_);
  navigationController()->pushViewController(std::move(registration), true);
}

void NavRootViewController::clickButtonEye() {
  // Flips whether the password field hides its text.
  fieldPassword_->setSecureTextEntry(!fieldPassword_->isSecureTextEntry());
}

}  // namespace shop
