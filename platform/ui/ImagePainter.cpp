/*
 * Works out where an image goes inside a rectangle for each content mode, and draws it there using
 * its size in points.
 */
#include "platform/ui/ImagePainter.h"

#include <algorithm>

namespace kit {

Rect ImagePainter::placement(ContentMode mode, Size image, const Rect& bounds) {
  // A zero or negative image size gives an empty rectangle and avoids dividing by zero in the
  // scales below.
  if (image.width <= 0 || image.height <= 0) return {};
  auto centred = [&](Size size) {
    return Rect{bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height};
  };
  // fit is the smaller scale, so the whole image shows; fill is the larger, so no gap is left. A
  // 200 by 100 image in 100 by 100 bounds gives fit 0.5 (100 by 50) and fill 1 (200 by 100, cut at
  // the sides).
  const double fit = std::min(bounds.width() / image.width, bounds.height() / image.height);
  const double fill = std::max(bounds.width() / image.width, bounds.height() / image.height);
  // Natural size, centred; the side modes reuse one of its coordinates.
  const Rect middle = centred(image);
  switch (mode) {
    case ContentMode::ScaleToFill:
      return bounds;
    case ContentMode::AspectFit:
      return centred({image.width * fit, image.height * fit});
    case ContentMode::AspectFill:
      return centred({image.width * fill, image.height * fill});
    case ContentMode::Center:
      return middle;
    case ContentMode::Top:
      return {middle.x(), bounds.minY(), image.width, image.height};
    case ContentMode::Bottom:
      return {middle.x(), bounds.maxY() - image.height, image.width, image.height};
    case ContentMode::Left:
      return {bounds.minX(), middle.y(), image.width, image.height};
    case ContentMode::Right:
      return {bounds.maxX() - image.width, middle.y(), image.width, image.height};
  }
  // Reached only for a mode value outside the listed cases.
  return bounds;
}

// The image's point size, not its pixel size, feeds placement.
void ImagePainter::draw(DrawingSurface& surface, const Image& image, ContentMode mode, const Rect& bounds) {
  const Rect rect = placement(mode, {image.pointWidth(), image.pointHeight()}, bounds);
  surface.drawImage(image, {rect.x(), rect.y(), rect.width(), rect.height()});
}

}  // namespace kit
