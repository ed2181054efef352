#pragma once

#include <cstdint>
#include <string>

#include "platform/image/Image.h"

namespace kit {

// A colour as red, green, blue and alpha, each 0-255, alpha straight (not premultiplied). It is an image pixel
// too, so it can fill images and drawing surfaces as it is.
struct Color : Rgba {
  constexpr Color() = default;
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : Rgba{red, green, blue, alpha} {}

  // alpha is a fraction, 0 to 1, as screens give it.
  static Color rgb(int red, int green, int blue, double alpha = 1.0);
  static Color white(double whiteness, double alpha = 1.0);

  static Color clear() { return {}; }
  static Color black() { return {0, 0, 0, 255}; }
  static Color white() { return {255, 255, 255, 255}; }
  static Color gray() { return {128, 128, 128, 255}; }
  static Color lightGray() { return {170, 170, 170, 255}; }
  static Color darkGray() { return {85, 85, 85, 255}; }
  static Color red() { return {255, 0, 0, 255}; }
  static Color blue() { return {0, 0, 255, 255}; }
  // The title colour of a system-type button.
  static Color tint() { return {0, 122, 255, 255}; }

  double alpha() const { return a / 255.0; }
  bool isClear() const { return a == 0; }
  Color withAlpha(double alpha) const;
  // "#rrggbb" or "#rrggbbaa" when not opaque, for dumps.
  std::string text() const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace kit
