/*
 * Writes a view's kind and frame on one line, with each of x, y, width and height formatted by
 * kit::text::decimal.
 */
#include "ui/ViewDescription.h"

#include "platform/core/Text.h"
#include "platform/ui/View.h"

namespace shop {

std::string ViewDescription::of(const kit::View& view) {
  const auto& frame = view.frame();
  return "<" + view.kind() + ": frame = (" + kit::text::decimal(frame.x()) + " " + kit::text::decimal(frame.y()) +
         "; " + kit::text::decimal(frame.width()) + " " + kit::text::decimal(frame.height()) + ")>";
}

}  // namespace shop
