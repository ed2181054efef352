/*
 * Measures text with the platform's text layout and edits one field of a rectangle passed by
 * value. Heights clamp the measured height to kFreeSide before adding 1, so text taller than 1000
 * pt reports 1001.
 */
#include "ui/ICFrameHelper.h"

#include <algorithm>

#include "platform/ui/TextMeasure.h"

namespace shop {

namespace {
constexpr double kFreeSide = 1000;
}  // namespace

double ICFrameHelper::frameHeightFromLabel(const std::shared_ptr<kit::Label>& label) {
  return label ? frameHeightFromString(label->text(), label->font(), label->frame().width()) : 1;
}

double ICFrameHelper::frameHeightFromString(std::string_view text, const kit::Font& font, double width) {
  return std::min(kit::TextMeasure::boundingSize(text, font, width).height, kFreeSide) + 1;
}

double ICFrameHelper::frameWidthFromString(std::string_view text, const kit::Font& font, double height) {
  // Takes as many lines as fit the height, at least one: height 40 at a line height of 17 gives 2,
  // and the width is then measured for at most 2 lines in a box 1000 pt wide.
  const int lines = std::max(1, static_cast<int>(height / kit::TextMeasure::lineHeight(font)));
  return kit::TextMeasure::boundingSize(text, font, kFreeSide, lines).width + 1;
}

double ICFrameHelper::fGetBottomY(const std::shared_ptr<kit::View>& view) {
  return view ? view->frame().maxY() : 0;
}

kit::Rect ICFrameHelper::fSetHeight(double height, kit::Rect rect) {
  rect.size.height = height;
  return rect;
}

kit::Rect ICFrameHelper::fSetWidth(double width, kit::Rect rect) {
  rect.size.width = width;
  return rect;
}

kit::Rect ICFrameHelper::fSetX(double x, kit::Rect rect) {
  rect.origin.x = x;
  return rect;
}

kit::Rect ICFrameHelper::fSetY(double y, kit::Rect rect) {
  rect.origin.y = y;
  return rect;
}

}  // namespace shop
