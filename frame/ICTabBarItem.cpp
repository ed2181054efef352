/*
 * Fixes the tab button's layout regardless of its content rectangle: the title strip starts 32
 * points down.
 */
#include "frame/ICTabBarItem.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace shop {

kit::Rect ICTabBarItem::imageRectForContentRect(const kit::Rect&) const {
  // A quarter of the width matches the button width only while the bar holds four buttons.
  return {0, 0, kit::Screen::main().bounds().width() * 0.25, kit::TabBarController::kBarHeight};
}

kit::Rect ICTabBarItem::titleRectForContentRect(const kit::Rect&) const {
  return {0, 32, frame().width(), 10};
}

}  // namespace shop
