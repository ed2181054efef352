#pragma once

namespace kit {
class ViewController;
}

namespace shop {

// The two looks screens give the navigation bar of their stack on every appearance: see-through (clear
// background and shadow, translucent) so the content shows under it, or the theme colour RGB(60,102,183),
// opaque and without a shadow image of its own. A screen outside a navigation stack changes nothing.
class NavigationBarLook {
 public:
  static void makeTransparent(kit::ViewController& screen);
  static void makeOpaqueTheme(kit::ViewController& screen);
};

}  // namespace shop
