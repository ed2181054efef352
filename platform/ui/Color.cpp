/*
 * Builds colours from integer channels and alpha fractions, rounding and clamping each channel
 * into 0-255, and formats colours as hex text.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {
namespace {

std::uint8_t channel(double value) {
  // Rounds to the nearest value, then clamps: 300 becomes 255, -4 becomes 0, and alpha 0.5 gives
  // lround(127.5), which is 128.
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Color Color::rgb(int red, int green, int blue, double alpha) {
  return {channel(red), channel(green), channel(blue), channel(alpha * 255)};
}

Color Color::white(double whiteness, double alpha) {
  auto level = channel(whiteness * 255);
  return {level, level, level, channel(alpha * 255)};
}

Color Color::withAlpha(double alpha) const {
  return {r, g, b, channel(alpha * 255)};
}

std::string Color::text() const {
  char buffer[16];
  // Opaque colours drop the alpha pair, so black prints as #000000; the 16-byte buffer holds the
  // longest form of nine characters plus the terminator.
  if (a == 255) {
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", r, g, b);
  } else {
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", r, g, b, a);
  }
  return buffer;
}

}  // namespace kit
