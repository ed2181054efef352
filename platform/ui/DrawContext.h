#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/Geometry.h"

namespace kit {

// What a view's draw hook gets: the view's bounds, and a surface whose user space is the view's own coordinates
// (the bounds origin at the view's top left corner), clipped to the bounds. The view's background and content
// are already on it; the subviews come after.
class DrawContext {
 public:
  DrawContext(DrawingSurface& surface, const Rect& bounds) : surface_(surface), bounds_(bounds) {}

  DrawingSurface& surface() const { return surface_; }
  const Rect& bounds() const { return bounds_; }

 private:
  DrawingSurface& surface_;
  Rect bounds_;
};

}  // namespace kit
