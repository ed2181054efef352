/*
 * Draws a product tile pixel by pixel. A hash of the seed places the disc and square, and lighter
 * and darker shades of the base colour fill the shapes. draw returns an opaque RGBA image.
 */
#include "server/demo/TileImage.h"

#include <cmath>

namespace shop::server::demo {
namespace {

// 0 to 1, spread well even for neighbouring seeds.
double unit(std::uint64_t seed, int salt) {
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(salt) * 0xBF58476D1CE4E5B9ull;
  x ^= x >> 31;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 29;
  // Yields one of 10000 steps from 0 to 0.9999; each salt gives a separate value for the same
  // seed.
  return static_cast<double>(x % 10000) / 10000.0;
}

kit::Rgba mixed(kit::Rgba colour, std::uint8_t towards, double amount) {
  auto mix = [&](std::uint8_t channel) {
    // Moves the channel that fraction of the way: 100 towards 255 at 0.3 is 146.5, rounded to 147.
    return static_cast<std::uint8_t>(std::lround(channel + (towards - channel) * amount));
  };
  return {mix(colour.r), mix(colour.g), mix(colour.b), 255};
}

}  // namespace

kit::Image TileImage::draw(int width, int height) const {
  const kit::Rgba ground{colour_.r, colour_.g, colour_.b, 255};
  const auto disc = mixed(colour_, 255, 0.3);
  const auto square = mixed(colour_, 255, 0.6);
  const auto band = mixed(colour_, 0, 0.35);
  // The disc centre falls within 35–75% of the width and 30–60% of the height, and its radius is
  // 25–40% of the height.
  const double discX = width * (0.35 + 0.4 * unit(seed_, 1));
  const double discY = height * (0.3 + 0.3 * unit(seed_, 2));
  const double radius = height * (0.25 + 0.15 * unit(seed_, 3));
  const double side = height * 0.18;
  const double squareX = width * (0.06 + 0.2 * unit(seed_, 4));
  const double squareY = height * 0.12;
  const double bandTop = height * 0.78;
  kit::Bytes rgba;
  rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Later tests overwrite earlier ones, so the square lies over the disc and the band covers
      // everything in the bottom 22%.
      auto pixel = ground;
      if (std::hypot(x - discX, y - discY) <= radius) pixel = disc;
      if (x >= squareX && x < squareX + side && y >= squareY && y < squareY + side) pixel = square;
      if (y >= bandTop) pixel = band;
      rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  return kit::Image(width, height, std::move(rgba));
}

}  // namespace shop::server::demo
