#pragma once

#include "platform/image/DrawingSurface.h"
#include "platform/ui/View.h"

namespace kit {

// What a view of a known kind shows of its own, in its local rectangle: beneath its subviews (a label's text,
// an image, a control's looks, a bar's background) and over them (a row's accessory and separator).
class ContentPainter {
 public:
  static void paintContent(DrawingSurface& surface, const View& view);
  static void paintOverlay(DrawingSurface& surface, const View& view);
  // Whether both stay within the view's bounds whatever it holds: text is clipped to them, while a picture in its
  // content mode, a control's looks, a bar's shadow or a row's separator may run past them.
  static bool staysInBounds(const View& view);
};

}  // namespace kit
