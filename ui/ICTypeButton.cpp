#include "ui/ICTypeButton.h"

namespace shop {

namespace {
void fill(kit::Button& button, const kit::Color& background, const kit::Color& title) {
  button.setBackgroundColor(background);
  button.setTitleColor(title);
  button.titleLabel()->setFont(kit::Font::system(16));
}
}  // namespace

std::shared_ptr<ICTypeButton> ICTypeButton::buttonWithType(kit::ButtonType type, int style) {
  auto button = std::make_shared<ICTypeButton>(type);
  // The outline green is one step off the fill green; both are the designers' values.
  switch (style) {
    case 0:
      fill(*button, kit::Color::rgb(79, 188, 157), kit::Color::white());
      break;
    case 1:
      fill(*button, kit::Color::white(), kit::Color::rgb(78, 188, 156));
      button->layer().borderWidth = 0.5;
      button->layer().borderColor = kit::Color::rgb(78, 188, 156);
      break;
    case 2:
      fill(*button, kit::Color::rgb(251, 146, 21), kit::Color::white());
      break;
    default:
      break;
  }
  return button;
}

}  // namespace shop
