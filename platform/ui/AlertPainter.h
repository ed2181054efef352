#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/Geometry.h"

namespace kit {

// The newest alert or action sheet on show, over a dimmed screen: an alert as a box in the middle (title,
// message, then two buttons side by side or more stacked with the cancel button last), an action sheet along
// the bottom (title and buttons in one group, the cancel button in its own beneath).
class AlertPainter {
 public:
  static void paint(DrawingSurface& surface, Size screen);
};

}  // namespace kit
