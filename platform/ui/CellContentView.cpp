/*
 * Makes the content view stretch with its cell in width and height, keeping the kind it is given.
 */
#include "platform/ui/CellContentView.h"

namespace kit {

CellContentView::CellContentView(const Rect& frame, std::string kind) : View(frame), kind_(std::move(kind)) {
  setAutoresizingMask(Autoresize::Width | Autoresize::Height);
}

}  // namespace kit
