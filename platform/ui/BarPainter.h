#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/NavigationBar.h"

namespace kit {

// A navigation bar's background, reaching up under the status bar when the bar sits just below it, and its
// shadow line along the bottom edge. Title, title view and items are subviews.
class BarPainter {
 public:
  static void paint(DrawingSurface& surface, const NavigationBar& bar);
};

}  // namespace kit
