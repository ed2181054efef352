#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace shop {

// The screens are laid out for a design 320 points wide, over the main screen's size, leaving room for the bars
// around them.
inline constexpr double kDesignWidth = 320;
// The status bar and the navigation bar above a screen.
inline constexpr double kBarsHeight = 64;
// The tab bar below a tab's root screen.
inline constexpr double kTabBarHeight = kit::TabBarController::kBarHeight;
// The bar of buttons a screen keeps along its bottom (the cart's, a product's).
inline constexpr double kBottomBarHeight = 44;

inline kit::Rect screenBounds() {
  return kit::Screen::main().bounds();
}

inline double screenWidth() {
  return screenBounds().width();
}

}  // namespace shop
