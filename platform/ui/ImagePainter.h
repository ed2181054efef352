#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace kit {

// Images in a view's content modes.
class ImagePainter {
 public:
  // Where an image of the given size (in points) goes within bounds: stretched, fitted whole (letterboxed),
  // filling it (cut), or at its own size against a side or the middle.
  static Rect placement(ContentMode mode, Size image, const Rect& bounds);
  static void draw(DrawingSurface& surface, const Image& image, ContentMode mode, const Rect& bounds);
};

}  // namespace kit
