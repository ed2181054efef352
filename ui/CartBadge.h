#pragma once

namespace kit {
class Label;
}

namespace shop {

// The red cart count over the cart tab and the product page's bar.
class CartBadge {
 public:
  // Shows the count of "cartnum"; hidden when it is missing, empty or "0".
  static void showCount(kit::Label& badge);
};

}  // namespace shop
