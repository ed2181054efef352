/*
 * Places the image and title by screen width: on a 320-wide screen the image is 45 high and the
 * title starts at 47.
 */
#include "ui/ButtonMenu.h"

#include "ui/ScreenMetrics.h"

namespace shop {

kit::Rect ButtonMenu::imageRectForContentRect(const kit::Rect& content) const {
  return {0, 0, content.width(), screenWidth() * 0.140625};
}

kit::Rect ButtonMenu::titleRectForContentRect(const kit::Rect& content) const {
  return {-20, screenWidth() * 0.146875, content.width() + 40, 13};
}

}  // namespace shop
