#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Json.h"
#include "platform/image/Image.h"

namespace shop::server::demo {

// A generated picture: a ground of one colour with a light disc, a light square and a dark band, placed by a
// seed so that each product looks its own.
class TileImage {
 public:
  TileImage(kit::Rgba colour, std::uint64_t seed) : colour_(colour), seed_(seed) {}

  kit::Image draw(int width, int height) const;
  std::optional<kit::Bytes> png(int width, int height) const { return draw(width, height).encodePng(); }

 private:
  kit::Rgba colour_;
  std::uint64_t seed_;
};

}  // namespace shop::server::demo
