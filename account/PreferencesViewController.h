#pragma once

#include <memory>
#include <string>

#include "frame/SubpageViewController.h"
#include "platform/ui/Nib.h"

namespace kit {
class Switch;
}

namespace shop {

// Preferences: the push-message switch. Its view comes from the interface file it is created with; the switch
// shows on only when the system lets the app notify and "isPush" is not "0", and each change is stored at once
// and handed to the push client. No request goes to the shop.
class PreferencesViewController : public SubpageViewController {
 public:
  static constexpr char kNibName[] = "PreferencesViewController";
  static void registerInterfaceFile();

  explicit PreferencesViewController(std::string nibName);

  std::string className() const override { return "PreferencesViewController"; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void setRefleshDataAction() override;

  // The switch changed.
  void openPush(const kit::Switch& sender);

  std::shared_ptr<kit::Switch> switchPush() const { return switchPush_.lock(); }
  void setSwitchPush(const std::shared_ptr<kit::Switch>& switchPush) { switchPush_ = switchPush; }

 private:
  static kit::Nib::Objects build(const std::any& owner);
  static bool notificationsAllowed();

  std::string nibName_;
  std::weak_ptr<kit::Switch> switchPush_;
};

}  // namespace shop
