/*
 * Builds the push-message row and its hint in code as a nib factory, and wires the switch back to
 * the screen that loads it. loadView registers the factory when it is missing, then loads the
 * objects named by nibName_ with this screen as owner, which is how build finds the screen.
 * setRefleshDataAction sets the switch from the system notification permission and the stored
 * "isPush" value. openPush stores each change and passes it to the push client.
 */
#include "account/PreferencesViewController.h"

#include <any>

#include "platform/core/Text.h"
#include "platform/device/Application.h"
#include "platform/device/PushClient.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "services/LocalStoreKeys.h"

namespace shop {

namespace {

std::shared_ptr<kit::Label> label(const kit::Rect& frame, const std::string& text, double fontSize,
                                  const kit::Color& colour) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setText(text);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(colour);
  return label;
}

}  // namespace

// The owner must hold exactly a PreferencesViewController*. Any other owner still gets both views,
// but the switch is neither stored nor connected.
kit::Nib::Objects PreferencesViewController::build(const std::any& owner) {
  const double width = kit::Screen::main().bounds().width();
  auto row = std::make_shared<kit::View>(kit::Rect{0, 15, width, 50});
  row->setBackgroundColor(kit::Color::white());
  row->addSubview(label({15, 0, width - 100, 50}, "接收推送消息", 15, kit::Color::rgb(75, 76, 78)));
  auto switchPush = std::make_shared<kit::Switch>(kit::Rect{width - 66, 9.5, 51, 31});
  switchPush->setIdentifier("switchPush");
  row->addSubview(switchPush);
  auto hint =
      label({15, 72, width - 30, 20}, "关闭后将不再收到新游戏、优惠和订单的消息", 12, kit::Color::rgb(130, 130, 130));

  if (const auto* found = std::any_cast<PreferencesViewController*>(&owner)) {
    auto* screen = *found;
    screen->setSwitchPush(switchPush);
    // The screen must already be owned by a shared_ptr for shared_from_this. The weak capture
    // keeps the switch from keeping the screen alive.
    auto weak = std::weak_ptr(std::static_pointer_cast<PreferencesViewController>(screen->shared_from_this()));
    switchPush->addTarget(
        screen, "openPush",
        [weak](kit::Control& sender) {
          if (auto screen = weak.lock()) screen->openPush(static_cast<kit::Switch&>(sender));
        },
        kit::ControlEvent::ValueChanged);
  }
  return {row, hint};
}

void PreferencesViewController::registerInterfaceFile() {
  kit::Nib::add(kNibName, build);
}

PreferencesViewController::PreferencesViewController(std::string nibName)
    : SubpageViewController("偏好设置"), nibName_(std::move(nibName)) {}

void PreferencesViewController::loadView() {
  SubpageViewController::loadView();
  // The file loaded is nibName_, which can differ from the kNibName registered here.
  if (!kit::Nib::exists(kNibName)) registerInterfaceFile();
  for (const auto& object : kit::Nib::load(nibName_, this)) view()->addSubview(object);
}

void PreferencesViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  makeBarOpaque();
}

void PreferencesViewController::setRefleshDataAction() {
  hideTabBar();
  const auto isPush = kit::UserDefaults::standard()->string(local_store::kIsPush);
  // The switch is held weakly, so a released switch is skipped. A missing value or any value other
  // than "0" counts as on, but only if the system allows notifications.
  if (auto control = switchPush()) control->setOn(notificationsAllowed() && isPush != "0");
}

bool PreferencesViewController::notificationsAllowed() {
  const auto& application = *kit::Application::shared();
  // System version 8.0 or later is read from the user notification settings, and older versions
  // from the remote notification types. Any enabled type counts as allowed.
  if (kit::text::doubleValue(application.systemVersion()) >= 8.0) {
    return application.currentUserNotificationSettings().types.any();
  }
  return application.enabledRemoteNotificationTypes().any();
}

void PreferencesViewController::openPush(const kit::Switch& sender) {
  const bool on = sender.isOn();
  const auto defaults = kit::UserDefaults::standard();
  // The value is stored as "1" or "0" before the push client is told, and synchronize writes it
  // out last.
  defaults->setString(local_store::kIsPush, on ? "1" : "0");
  kit::PushClient::current()->setPushModeOff(!on);
  defaults->synchronize();
}

}  // namespace shop
