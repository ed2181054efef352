#pragma once

#include <optional>

#include "platform/image/DrawingSurface.h"
#include "platform/ui/View.h"

namespace kit {

// The looks of a view's backing layer, in the view's local rectangle (0, 0, width, height): the shadow beneath,
// the background and the clip with the corner radius, and the border over everything the view shows.
class LayerPainter {
 public:
  // (0, 0, width, height) of the view's bounds.
  static Rect localRect(const View& view) { return {{}, view.bounds().size}; }
  // A rectangle, rounded when radius > 0, added to the current path.
  static void addShape(DrawingSurface& surface, const Rect& rect, double radius);

  // The shadow follows the view's rounded rectangle, so only a view with a background casts one.
  static void paintShadow(DrawingSurface& surface, const View& view);
  // All that the shadow can cover at a scale; none without a shadow.
  static std::optional<Rect> shadowExtent(const View& view, double scale);
  static void paintBackground(DrawingSurface& surface, const View& view);
  // To the rounded rectangle (clipsToBounds), or to the plain one that a view's own drawing stays within.
  static void clip(DrawingSurface& surface, const View& view, bool rounded = true);
  // Inside the edge, as wide as the border width.
  static void paintBorder(DrawingSurface& surface, const View& view);
};

}  // namespace kit
