/*
 * Converts between decimal price texts and a whole number of fen; parse rejects signs, spaces and
 * a third decimal.
 */
#include "server/demo/Money.h"

#include <algorithm>
#include <cctype>

namespace shop::server::demo {
namespace {

bool allDigits(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<Money> Money::parse(std::string_view text) {
  auto point = text.find('.');
  auto whole = text.substr(0, point);
  auto fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // At most 12 whole digits keep fen * 100 far inside int64; an empty whole part refuses ".5" and
  // a bare ".".
  if (whole.empty() || whole.size() > 12 || !allDigits(whole)) return std::nullopt;
  if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2 || !allDigits(fraction))) {
    return std::nullopt;
  }
  std::int64_t fen = 0;
  for (char c : whole) fen = fen * 10 + (c - '0');
  std::string cents(fraction);
  // The fraction is padded to two digits: "19.9" gives 1990 fen, "0.5" gives 50, and "19" gives
  // 1900.
  cents.resize(2, '0');
  return Money(fen * 100 + (cents[0] - '0') * 10 + (cents[1] - '0'));
}

std::string Money::text() const {
  auto text = std::to_string(fen_ / 100);
  auto cents = fen_ % 100;
  // Trailing zeros are dropped: 1990 fen writes "19.9", 1900 writes "19", and 5 writes "0.05".
  if (cents == 0) return text;
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  return text;
}

}  // namespace shop::server::demo
