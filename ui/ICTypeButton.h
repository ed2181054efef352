#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace shop {

// The three button looks of the app: green fill, green outline, orange fill.
class ICTypeButton : public kit::Button {
 public:
  using kit::Button::Button;

  // A style outside 0 to 2 keeps the platform's default looks.
  static std::shared_ptr<ICTypeButton> buttonWithType(kit::ButtonType type, int style);
};

}  // namespace shop
