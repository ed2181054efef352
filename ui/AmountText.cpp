/*
 * Reads a price text's leading number as a float, with 0 when absent, and prints an amount with
 * one decimal.
 */
#include "ui/AmountText.h"

#include <cstdio>

#include "platform/core/Text.h"

namespace shop {

float AmountText::value(const std::optional<std::string>& price) {
  return static_cast<float>(kit::text::doubleValue(price.value_or("")));
}

std::string AmountText::oneDecimal(float amount) {
  // 64 bytes hold any float in "%.1f": even the largest needs only about 42 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(amount));
  return text;
}

}  // namespace shop
