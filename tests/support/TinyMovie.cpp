#include "tests/support/TinyMovie.h"

#include <cstdlib>

#include "platform/media/MovieWriter.h"

namespace shop::testing {

namespace {
constexpr int kTolerance = 24;
}

const std::vector<kit::Rgba>& tinyMovieColours() {
  static const std::vector<kit::Rgba> colours = {
      {220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}, {230, 230, 230, 255}};
  return colours;
}

bool writeTinyMovie(const std::filesystem::path& path, int width, int height, int pictures, double perSecond) {
  auto writer = kit::MovieWriter::create(path.string(), {.width = width, .height = height, .bitRate = 400'000});
  if (!writer) return false;
  const auto& colours = tinyMovieColours();
  for (int i = 0; i < pictures; ++i) {
    const auto picture = kit::Image::filled(width, height, colours[i % colours.size()]);
    if (!writer->write(*picture, i / perSecond)) return false;
  }
  return writer->finish();
}

bool nearColour(kit::Rgba pixel, kit::Rgba colour) {
  return std::abs(pixel.r - colour.r) <= kTolerance && std::abs(pixel.g - colour.g) <= kTolerance &&
         std::abs(pixel.b - colour.b) <= kTolerance;
}

}  // namespace shop::testing
