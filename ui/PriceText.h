#pragma once

#include <optional>
#include <string>

namespace kit {
class Label;
}

namespace shop {

class ICLineLabel;

// How every price display reads: the server's price text behind "¥" unchanged, list and sale prices compared as
// texts (an absent price is the empty text), and the discount (list - sale) / list x 100 in single precision.
class PriceText {
 public:
  enum class DiscountStyle { Tile, Badge };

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

  // Fills a price display: the sale price, the list price struck with line type 1, and the discount in the
  // style's format. Equal texts leave the list price and the discount empty; a discount that cannot be worked
  // out is left empty. An empty discount is hidden.
  static void showPrices(ICLineLabel& listLabel, kit::Label& saleLabel, kit::Label& discountLabel,
                         const Text& listPrice, const Text& salePrice, DiscountStyle style);
};

}  // namespace shop
