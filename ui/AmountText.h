#pragma once

#include <optional>
#include <string>

namespace shop {

// Amounts the app computes itself (the cart's total, an order's coupon share): prices read as single-precision
// numbers, summed in single precision, and printed with one decimal.
class AmountText {
 public:
  // The leading number of the server's price text; 0 for none.
  static float value(const std::optional<std::string>& price);
  // "%.1f".
  static std::string oneDecimal(float amount);
};

}  // namespace shop
