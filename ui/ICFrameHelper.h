#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace shop {

// Text measuring and rectangle arithmetic. Measures lay text out in a box whose free side is 1000 pt and add 1 pt,
// so no text (or no label) measures 1.
class ICFrameHelper {
 public:
  static double frameHeightFromLabel(const std::shared_ptr<kit::Label>& label);
  static double frameHeightFromString(std::string_view text, const kit::Font& font, double width);
  static double frameWidthFromString(std::string_view text, const kit::Font& font, double height);

  // 0 for no view.
  static double fGetBottomY(const std::shared_ptr<kit::View>& view);
  static kit::Rect fSetHeight(double height, kit::Rect rect);
  static kit::Rect fSetWidth(double width, kit::Rect rect);
  static kit::Rect fSetX(double x, kit::Rect rect);
  static kit::Rect fSetY(double y, kit::Rect rect);
};

}  // namespace shop
