#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/Geometry.h"

namespace kit {

// The progress HUD while it shows: a dimmed screen when it blocks, and in the middle a dark rounded box with a
// spinner, a tick or a cross over its text.
class HudPainter {
 public:
  static void paint(DrawingSurface& surface, Size screen);
};

}  // namespace kit
