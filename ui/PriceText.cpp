/*
 * Formats prices and discount percentages for labels. discountPercent feeds both discount formats,
 * and showPrices fills a list, sale and discount label together from two price texts.
 */
#include "ui/PriceText.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "ui/ICLineLabel.h"

namespace shop {

namespace {

std::optional<std::string> percentText(const PriceText::Text& listPrice, const PriceText::Text& salePrice,
                                       const char* format) {
  const auto percent = PriceText::discountPercent(listPrice, salePrice);
  if (!percent) return std::nullopt;
  // The percent is finite, so even the largest float's 39 digits plus "%OFF " fit in 64 bytes.
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(*percent));
  return std::string(text);
}

float singlePrecision(const PriceText::Text& text) {
  // Converting to float rounds the price to single precision before any arithmetic.
  return static_cast<float>(kit::text::doubleValue(text.value_or("")));
}

}  // namespace

std::string PriceText::price(const Text& text) {
  return "¥" + text.value_or("");
}

bool PriceText::isDiscounted(const Text& listPrice, const Text& salePrice) {
  // Only the texts are compared, so "10" and "10.00" count as discounted; their percent is 0,
  // which prints "0%OFF ".
  return listPrice.value_or("") != salePrice.value_or("");
}

std::optional<float> PriceText::discountPercent(const Text& listPrice, const Text& salePrice) {
  if (!isDiscounted(listPrice, salePrice)) return std::nullopt;
  const float list = singlePrecision(listPrice);
  // For list "200" and sale "150": (200 - 150) / 200 x 100 = 25, which prints "25%OFF " on tiles
  // and " 25%OFF " on badges. A list price of 0 divides by zero, giving infinity or NaN, which the
  // next line turns into none.
  const float percent = (list - singlePrecision(salePrice)) / list * 100.0F;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

std::optional<std::string> PriceText::tileDiscount(const Text& listPrice, const Text& salePrice) {
  return percentText(listPrice, salePrice, "%.0f%%OFF ");
}

std::optional<std::string> PriceText::badgeDiscount(const Text& listPrice, const Text& salePrice) {
  return percentText(listPrice, salePrice, " %.0f%%OFF ");
}

void PriceText::showPrices(ICLineLabel& listLabel, kit::Label& saleLabel, kit::Label& discountLabel,
                           const Text& listPrice, const Text& salePrice, DiscountStyle style) {
  listLabel.setText(isDiscounted(listPrice, salePrice) ? price(listPrice) : "");
  listLabel.setLineType(1);
  saleLabel.setText(price(salePrice));
  const auto discount =
      style == DiscountStyle::Tile ? tileDiscount(listPrice, salePrice) : badgeDiscount(listPrice, salePrice);
  discountLabel.setText(discount.value_or(""));
  // Equal texts and a list price of 0 both leave no discount, so the label is hidden.
  discountLabel.setHidden(!discount);
}

}  // namespace shop
