/*
 * Offers the phone and e-mail channels of a recovery or an unlock. The two buttons come from an
 * interface builder registered on first load, which hands them to this screen as weak outlets and
 * wires their taps. setLoadViewAction then adds borders and mode-dependent titles. Each tap pushes
 * the chosen channel's first screen with the same mode.
 */
#include "account/FindPasswordViewController.h"

#include <any>

#include "account/AccountForm.h"
#include "account/FindPasswordMobileViewController.h"
#include "account/FindPswByEmailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace shop {

namespace {

const kit::Color kBorder = kit::Color::rgb(208, 208, 210);

// Gives only the shared look; border and title are added later in setLoadViewAction, once the mode
// is known.
std::shared_ptr<kit::Button> channelButton(const std::string& identifier, const kit::Rect& frame) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setIdentifier(identifier);
  button->setBackgroundColor(kit::Color::clear());
  button->setTitleColor(kit::Color::white());
  button->titleLabel()->setFont(kit::Font::system(15));
  button->layer().cornerRadius = 4;
  return button;
}

}  // namespace

// One clear view over the screen holding the two channel buttons, wired to the owner when it is this screen.
kit::Nib::Objects FindPasswordViewController::build(const std::any& owner) {
  const kit::Rect screen = kit::Screen::main().bounds();
  auto content = std::make_shared<kit::View>(screen);
  content->setBackgroundColor(kit::Color::clear());
  content->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);
  // The buttons are inset 20 on each side and 44 tall, at y 100 and 164, which leaves a 20-point
  // gap (100 + 44 = 144). On a 375-wide screen each is 335 wide.
  auto mobile = channelButton("buttonMobile", {20, 100, screen.width() - 40, 44});
  auto email = channelButton("buttonEmail", {20, 164, screen.width() - 40, 44});
  content->addSubview(mobile);
  content->addSubview(email);
  // The cast succeeds only when the std::any holds exactly a FindPasswordViewController pointer.
  // For any other owner the views come back unwired and the outlets stay empty.
  if (const auto* found = std::any_cast<FindPasswordViewController*>(&owner)) {
    FindPasswordViewController* screenOwner = *found;
    screenOwner->setButtonMobile(mobile);
    screenOwner->setButtonEmail(email);
    const auto weak =
        std::weak_ptr(std::static_pointer_cast<FindPasswordViewController>(screenOwner->shared_from_this()));
    mobile->addTarget(screenOwner, "clickButtonMobile:", [weak](kit::Control&) {
      if (auto alive = weak.lock()) alive->clickButtonMobile();
    });
    email->addTarget(screenOwner, "clickButtonEmail:", [weak](kit::Control&) {
      if (auto alive = weak.lock()) alive->clickButtonEmail();
    });
  }
  return {content};
}

void FindPasswordViewController::registerInterfaceFile() {
  kit::Nib::add(kNibName, build);
}

void FindPasswordViewController::loadView() {
  SignInStackViewController::loadView();
  // The builder is registered lazily, once, before the first load. Passing this as owner is what
  // fills the outlets and connects the taps.
  if (!kit::Nib::exists(kNibName)) registerInterfaceFile();
  for (const auto& object : kit::Nib::load(kNibName, this)) view()->addSubview(object);
}

void FindPasswordViewController::setLoadViewAction() {
  AccountForm::addBackground(*view());
  const bool recovery = viewType_ == AccountForm::kRecoverPassword;
  // The outlets are weak; the guards skip a button that no longer lives.
  if (auto mobile = buttonMobile()) {
    mobile->layer().borderWidth = 0.5;
    mobile->layer().borderColor = kBorder;
    mobile->setTitle(recovery ? "通过手机找回" : "通过手机解锁");
  }
  if (auto email = buttonEmail()) {
    email->layer().borderWidth = 0.5;
    email->layer().borderColor = kBorder;
    email->setTitle(recovery ? "通过邮箱找回" : "通过邮箱解锁");
  }
}

// Each channel screen inherits viewType_, so the whole flow stays in recovery or unlock mode.
void FindPasswordViewController::clickButtonMobile() {
  auto next = std::make_shared<FindPasswordMobileViewController>();
  next->setViewType(viewType_);
  navigationController()->pushViewController(std::move(next), true);
}

void FindPasswordViewController::clickButtonEmail() {
  auto next = std::make_shared<FindPswByEmailViewController>();
  next->setViewType(viewType_);
  navigationController()->pushViewController(std::move(next), true);
}

}  // namespace shop
