/*
 * Holds static helpers shared by the sign-up and recovery forms. They make the fields, lines,
 * captcha button and round next button with one fixed look. captchaRows lays the recovery rows out
 * top to bottom, each measured from the bottom of the one above. Row height scales with the screen
 * width. The file also wraps the network callbacks for a sent SMS code and a loaded captcha
 * picture, and turns sign-in refusal codes into messages.
 */
#include "account/AccountForm.h"

#include "frame/AppDelegate.h"
#include "frame/SmsCodeCountdown.h"
#include "frame/X6FatherViewController.h"
#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "services/NetWorkHelper.h"
#include "ui/ICTypeButton.h"
#include "ui/NavigationBarLook.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {
const kit::Color kLine = kit::Color::rgb(217, 216, 216);
}  // namespace

double AccountForm::rowHeight() {
  // On a 320-point-wide screen a row is 28 points high; on a 375-point screen it is about 32.8.
  return kit::Screen::main().bounds().width() * 0.0875;
}

double AccountForm::bottom(const kit::View& view) {
  return view.frame().maxY();
}

void AccountForm::setUpBar(X6FatherViewController& screen, const std::string& title) {
  screen.setNavTitleWithString(title);
  screen.setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  screen.setNavRightItemWith(nullptr);
}

void AccountForm::seeThrough(X6FatherViewController& screen) {
  NavigationBarLook::makeTransparent(screen);
}

void AccountForm::addBackground(kit::View& view) {
  auto background = std::make_shared<kit::ImageView>(kit::Screen::main().bounds());
  background->setImage(kit::Image::named("login_background"));
  background->setBackgroundColor(kit::Color::clear());
  background->setContentMode(kit::ContentMode::ScaleToFill);
  // Index 0 puts the background behind every subview already added.
  view.insertSubview(background, 0);
}

std::shared_ptr<kit::TextField> AccountForm::field(const std::string& identifier, const kit::Rect& frame,
                                                   const std::string& placeholder, AccountFieldLook look) {
  auto field = std::make_shared<kit::TextField>(frame);
  field->setIdentifier(identifier);
  field->setBackgroundColor(kit::Color::clear());
  field->setTextColor(kit::Color::white());
  field->setFont(kit::Font::system(14));
  field->setPlaceholder(placeholder);
  field->setPlaceholderColor(kit::Color::white());
  field->setKeyboardType(look.keyboard);
  // The clear button is set only when asked for; otherwise the field keeps its default.
  if (look.clearWhileEditing) field->setClearButtonMode(kit::ViewMode::WhileEditing);
  field->setSecureTextEntry(look.secure);
  return field;
}

std::shared_ptr<kit::View> AccountForm::line(const kit::Rect& frame) {
  auto line = std::make_shared<kit::View>(frame);
  line->setBackgroundColor(kLine);
  return line;
}

std::shared_ptr<kit::Button> AccountForm::imageCodeButton(const kit::Rect& frame) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setIdentifier("imageCode");
  button->setBackgroundColor(kit::Color::clear());
  return button;
}

AccountForm::CaptchaRows AccountForm::captchaRows(kit::View& view, const std::string& userPlaceholder,
                                                  kit::KeyboardType userKeyboard, const std::string& buttonTitle) {
  const double width = kit::Screen::main().bounds().width();
  const double row = rowHeight();
  CaptchaRows rows;
  // Starts at y 71 with a 6-point margin on each side; the row height is rowHeight().
  rows.fieldUser = field("fieldUser", {6, 71, width - 12, row}, userPlaceholder,
                         {.keyboard = userKeyboard, .clearWhileEditing = true});
  view.addSubview(rows.fieldUser);
  auto userLine = line({6, bottom(*rows.fieldUser), width - 12, 0.5});
  view.addSubview(userLine);
  // The captcha field is 102 points narrower than the screen, so it ends at width - 96 and leaves
  // room for the 84-wide picture at width - 90.
  rows.fieldAuthCode = field("fieldAuthCode", {6, bottom(*userLine) + 15, width - 102, row}, "请输入验证码");
  view.addSubview(rows.fieldAuthCode);
  // The picture is 31 high and starts 3 points above the captcha field's top.
  rows.imageCode = imageCodeButton({width - 90, rows.fieldAuthCode->frame().y() - 3, 84, 31});
  view.addSubview(rows.imageCode);
  auto codeLine = line({6, bottom(*rows.fieldAuthCode), width - 102, 0.5});
  view.addSubview(codeLine);
  // The next button sits 20 points below the captcha line.
  rows.buttonNext = nextButton(buttonTitle, bottom(*codeLine) + 20);
  view.addSubview(rows.buttonNext);
  return rows;
}

std::shared_ptr<ICTypeButton> AccountForm::nextButton(const std::string& title, double y) {
  auto button = ICTypeButton::buttonWithType(kit::ButtonType::Custom, 0);
  button->setIdentifier("buttonNext");
  button->setFrame({6, y, kit::Screen::main().bounds().width() - 12, 44});
  button->setTitle(title);
  // A radius of 22 on a 44-high button gives fully round ends.
  button->layer().cornerRadius = 22;
  return button;
}

NetCallbacks::SuccessFn AccountForm::smsCodeSent() {
  return [](const std::optional<kit::Json>&, const kit::Json&) {
    // The countdown belongs to the app delegate, so every screen that sends a code shares one
    // cool-down.
    AppDelegate::shared()->smsCodeCountdown().setTimerStart();
    kit::ProgressHud::shared().showSuccess("验证码发送成功", true);
  };
}

void AccountForm::showSignInRefusal(const std::optional<std::string>& message) {
  auto& hud = kit::ProgressHud::shared();
  // A missing message becomes empty, matches neither code, and is shown as an empty error.
  const std::string text = message.value_or("");
  // Each known code returns straight after its own message, so the generic showError below never
  // also runs.
  if (text == "authentication.failure.unconfirmed") return hud.showError("继续操作前请先到邮箱激活您的账号", false);
  if (text == "authentication.failure.locked") return hud.showError("账号被锁定", false);
  hud.showError(text, true);
}

void AccountForm::loadImageCode(const std::shared_ptr<kit::Button>& imageCode) {
  NetWorkHelper::shareInstance().getImageCodeWithStartFn(
      {.startFn = RequestHud::progress("正在加载"),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [imageCode](const std::optional<kit::Json>& data, const kit::Json&) {
             std::shared_ptr<kit::Image> image;
             // The picture is decoded only when the data is binary. Otherwise image stays null and
             // the button's background image is set to null.
             if (data && data->is_binary()) image = kit::Image::decode(kit::Bytes(data->get_binary()));
             imageCode->setBackgroundImage(std::move(image));
           },
       .failureFn = RequestHud::showFailure()});
}

std::string AccountForm::modeText(int viewType) {
  // kRecoverPassword (0) gives "0" and kUnlockAccount (1) gives "1".
  return std::to_string(viewType);
}

std::size_t AccountForm::length(const std::string& text) {
  // The text is counted in UTF-16 units, so a character outside the basic plane counts as 2.
  return kit::text::utf16Length(text);
}

}  // namespace shop
