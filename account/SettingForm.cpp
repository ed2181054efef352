/*
 * Makes the views the account-setting forms are built from, each sized against the main screen's
 * bounds at the moment of the call. It also supplies two touches that are applied only after the
 * interface file has loaded: a left inset for fields and round ends for buttons.
 */
#include "account/SettingForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace shop {

namespace {
constexpr double kMargin = 10;
constexpr double kFieldHeight = 40;
const kit::Color kGreen = kit::Color::rgb(79, 188, 157);
}  // namespace

std::shared_ptr<kit::View> SettingForm::root() {
  const auto bounds = kit::Screen::main().bounds();
  // Leaves 64 points off the height for the bar above; a 568-point-high screen gives a root 504
  // points high.
  auto root = std::make_shared<kit::View>(kit::Rect{0, 0, bounds.width(), bounds.height() - 64});
  root->setBackgroundColor(kit::Color::clear());
  return root;
}

std::shared_ptr<kit::TextField> SettingForm::field(double y, const std::string& identifier,
                                                   const std::string& placeholder, bool secure) {
  const double width = kit::Screen::main().bounds().width();
  // On a 320-point-wide screen the field runs from x 10 to 310, 300 points wide and 40 high.
  auto field = std::make_shared<kit::TextField>(kit::Rect{kMargin, y, width - 2 * kMargin, kFieldHeight});
  field->setIdentifier(identifier);
  field->setBackgroundColor(kit::Color::white());
  field->setPlaceholder(placeholder);
  field->setFont(kit::Font::system(14));
  field->setContentVerticalAlignment(kit::VerticalAlignment::Center);
  field->setSecureTextEntry(secure);
  field->setClearButtonMode(kit::ViewMode::WhileEditing);
  return field;
}

std::shared_ptr<kit::Button> SettingForm::button(const kit::Rect& frame, const std::string& identifier,
                                                 const std::string& title) {
  auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
  button->setIdentifier(identifier);
  button->setBackgroundColor(kGreen);
  button->setTitle(title);
  button->setTitleColor(kit::Color::white());
  button->titleLabel()->setFont(kit::Font::system(16));
  button->setClipsToBounds(true);
  return button;
}

void SettingForm::padField(kit::TextField& field) {
  // An empty 7-point view, kept visible at all times on the left, pushes the text in.
  field.setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 7, 1}));
  field.setLeftViewMode(kit::ViewMode::Always);
}

void SettingForm::roundButton(kit::Button& button) {
  // Half the height as the radius makes semicircular ends. It reads the frame when called, so call
  // it after the final frame is set; clipsToBounds from button() keeps the background inside the
  // curve.
  button.layer().cornerRadius = button.frame().height() / 2;
}

}  // namespace shop
