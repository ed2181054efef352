#include "account/SettingFormViewController.h"

#include "account/SettingForm.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "services/FieldErrorText.h"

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

NetCallbacks::StartFn SettingFormViewController::showProgress(std::string text) {
  return [text = std::move(text)](const Parameters&) { kit::ProgressHud::shared().show(text, true); };
}

NetCallbacks::EndFn SettingFormViewController::dismissProgress() {
  return [](const std::optional<kit::Bytes>&) { kit::ProgressHud::shared().dismiss(); };
}

NetCallbacks::FailureFn SettingFormViewController::showFailure() {
  return [](const std::optional<std::string>&, const std::optional<std::string>& message,
            const std::optional<kit::Json>&) { kit::ProgressHud::shared().showError(message.value_or(""), true); };
}

NetCallbacks::FailureFn SettingFormViewController::showFieldFailure() {
  return [](const std::optional<std::string>&, const std::optional<std::string>& message,
            const std::optional<kit::Json>&) { kit::ProgressHud::shared().showError(FieldErrorText(message), true); };
}

void SettingFormViewController::returnToRootShowing(const std::string& success) {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
  kit::ProgressHud::shared().showSuccess(success, true);
}

}  // namespace shop
