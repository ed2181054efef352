#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

namespace kit {

// What controls show over their background; a button's title and image are its subviews and draw as such.
class ControlPainter {
 public:
  // The background image of the current state, stretched over the bounds.
  static void paintButton(DrawingSurface& surface, const Button& button);
  // The border style, then the text (dots for secure entry) or the placeholder in its colour, on one line
  // between the side views, and the clear button while it shows.
  static void paintTextField(DrawingSurface& surface, const TextField& field);
  // A rounded track, green when on, with the knob at the side it is set to.
  static void paintSwitch(DrawingSurface& surface, const Switch& control);

  static constexpr double kClearButtonWidth = 28;
};

}  // namespace kit
