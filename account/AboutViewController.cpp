/*
 * Builds the about screen's interface file in code: the logo, the product name, the version and
 * three buttons, all placed from the screen width. loadView registers that file on first use and
 * loads it with the controller as owner. This lets build hand the update button to the controller
 * and wire the two link buttons to its actions. setLoadViewAction then gives the update button a
 * green border. The link actions open the product and maker URLs from the current settings outside
 * the app.
 */
#include "account/AboutViewController.h"

#include <any>

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace shop {

namespace {

const kit::Color kUpdateGreen = kit::Color::rgb(79, 188, 157);
const kit::Color kLinkBlue = kit::Color::rgb(62, 104, 181);

// A full-width label, 20 points high at y, with its text centred, so it sits in the middle on any
// screen.
std::shared_ptr<kit::Label> centredLabel(double y, double width, const std::string& text, double fontSize) {
  auto label = std::make_shared<kit::Label>(kit::Rect{0, y, width, 20});
  label->setText(text);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(kit::Color::rgb(75, 76, 78));
  label->setTextAlignment(kit::TextAlignment::Center);
  return label;
}

std::shared_ptr<kit::Button> aboutButton(const kit::Rect& frame, const std::string& identifier,
                                         const std::string& title, const kit::Color& colour) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setIdentifier(identifier);
  button->setTitle(title);
  button->setTitleColor(colour);
  button->titleLabel()->setFont(kit::Font::system(14));
  return button;
}

// Connects a button to an action of the file's owner, held weakly.
void connectAboutAction(kit::Button& button, AboutViewController& owner, const std::string& action,
                        void (AboutViewController::*run)()) {
  // shared_from_this needs the owner to be held by a shared_ptr already. A weak pointer is used so
  // the button's closure does not keep the screen alive.
  auto weak = std::weak_ptr(std::static_pointer_cast<AboutViewController>(owner.shared_from_this()));
  button.addTarget(&owner, action, [weak, run](kit::Control&) {
    // Once the screen is gone, a tap does nothing; otherwise the member function is called on the
    // locked screen.
    if (auto screen = weak.lock()) (screen.get()->*run)();
  });
}

void openOutside(const std::string& url) {
  // Without a shared application object, nothing is opened.
  if (auto application = kit::Application::shared()) application->openUrl(url);
}

}  // namespace

kit::Nib::Objects AboutViewController::build(const std::any& owner) {
  const double width = kit::Screen::main().bounds().width();
  // The 80-point logo is centred; on a 375-point screen x is (375 - 80) / 2 = 147.5.
  auto logo = std::make_shared<kit::ImageView>(kit::Rect{(width - 80) / 2, 94, 80, 80});
  logo->setImage(kit::Image::named("login_header"));
  logo->setContentMode(kit::ContentMode::AspectFit);
  auto name = centredLabel(186, width, "柘禾游戏", 17);
  auto version = centredLabel(210, width, "版本 " + kit::Application::shared()->bundleShortVersion(), 13);

  auto update = aboutButton({(width - 140) / 2, 246, 140, 34}, "buttonUpdate", "检查更新", kUpdateGreen);
  auto dovrin = aboutButton({20, 310, width - 40, 30}, "buttonDovrin", "访问柘禾游戏网站", kLinkBlue);
  auto chlc = aboutButton({20, 346, width - 40, 30}, "buttonCHLC", "关于澄泓联创", kLinkBlue);
  // The owner is used only if the any holds an AboutViewController*. Otherwise the objects come
  // back unwired and buttonUpdate_ stays empty.
  if (const auto* found = std::any_cast<AboutViewController*>(&owner)) {
    auto& screen = **found;
    screen.setButtonUpdate(update);
    connectAboutAction(*dovrin, screen, "clickButtonDovrin", &AboutViewController::clickButtonDovrin);
    connectAboutAction(*chlc, screen, "clickButtonCHLC", &AboutViewController::clickButtonCHLC);
  }
  return {logo, name, version, update, dovrin, chlc};
}

void AboutViewController::registerInterfaceFile() {
  kit::Nib::add(kNibName, build);
}

void AboutViewController::loadView() {
  SubpageViewController::loadView();
  // build is static, so the file is added once under kNibName and reused by later loads.
  if (!kit::Nib::exists(kNibName)) registerInterfaceFile();
  // this is an AboutViewController* here, which is the exact type build's any_cast looks for.
  for (const auto& object : kit::Nib::load(kNibName, this)) view()->addSubview(object);
}

void AboutViewController::setLoadViewAction() {
  // No button arrives when build found no owner, so styling is skipped.
  if (!buttonUpdate_) return;
  buttonUpdate_->layer().borderWidth = 1;
  buttonUpdate_->layer().borderColor = kUpdateGreen;
}

void AboutViewController::setRefleshDataAction() {
  hideTabBar();
}

void AboutViewController::clickButtonDovrin() {
  openOutside(kit::Settings::current().aboutProductPageUrl);
}

void AboutViewController::clickButtonCHLC() {
  openOutside(kit::Settings::current().aboutMakerPageUrl);
}

}  // namespace shop
