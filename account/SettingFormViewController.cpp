#include "account/SettingFormViewController.h"

#include "account/SettingForm.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"

namespace shop {

void SettingFormViewController::loadView() {
  X6FatherViewController::loadView();
  addInterfaceFile();
  for (const auto& object : kit::Nib::load(className(), this)) view()->addSubview(object);
}

void SettingFormViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString(title_);
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightItemWith(nullptr);
}

void SettingFormViewController::setNavLeftAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SettingFormViewController::dressForm(std::initializer_list<kit::TextField*> fields, kit::Button& mainButton) {
  for (auto* field : fields) SettingForm::padField(*field);
  SettingForm::roundButton(mainButton);
}

void SettingFormViewController::returnToRootShowing(const std::string& success) {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
  kit::ProgressHud::shared().showSuccess(success, true);
}

}  // namespace shop
