/*
 * Loads a setting form's view. The subpage base view comes first, then the subclass registers its
 * interface file, whose objects, built with this screen as owner, are added on top in load order.
 * The file also gives fields and the main button their look and ends a successful change.
 */
#include "account/SettingFormViewController.h"

#include "account/SettingForm.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"

namespace shop {

void SettingFormViewController::loadView() {
  SubpageViewController::loadView();
  addInterfaceFile();
  for (const auto& object : kit::Nib::load(className(), this)) view()->addSubview(object);
}

void SettingFormViewController::dressForm(std::initializer_list<kit::TextField*> fields, kit::Button& mainButton) {
  for (auto* field : fields) SettingForm::padField(*field);
  SettingForm::roundButton(mainButton);
}

void SettingFormViewController::returnToRootShowing(const std::string& success) {
  // Without a navigation controller the HUD still shows.
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
  kit::ProgressHud::shared().showSuccess(success, true);
}

}  // namespace shop
