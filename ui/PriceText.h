#pragma once

#include <optional>
#include <string>

namespace shop {

// How every price display reads: the server's price text behind "¥" unchanged, list and sale prices compared as
// texts (an absent price is the empty text), and the discount (list - sale) / list x 100 in single precision.
class PriceText {
 public:
  using Text = std::optional<std::string>;

  // "¥%@" of the server's text.
  static std::string price(const Text& text);
  // Differing texts show the struck list price and a discount.
  static bool isDiscounted(const Text& listPrice, const Text& salePrice);
  // None when the texts are equal, or when the percentage is not a finite number (a list price of 0).
  static std::optional<float> discountPercent(const Text& listPrice, const Text& salePrice);
  // "%.0f%%OFF ", as the product tiles show it.
  static std::optional<std::string> tileDiscount(const Text& listPrice, const Text& salePrice);
  // " %.0f%%OFF ", as the product header, bundle rows and cart rows show it.
  static std::optional<std::string> badgeDiscount(const Text& listPrice, const Text& salePrice);
};

}  // namespace shop
