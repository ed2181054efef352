#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/image/Image.h"

namespace shop::testing {

// A sine tone in a tiny movie: silent before `from` seconds, then heard to the movie's end, alike in each channel.
struct TinyTone {
  double frequency = 440;
  int sampleRate = 44'100;
  int channels = 1;
  double from = 0;
  float amplitude = 0.5F;
};

// The colours a tiny movie's pictures take, one a picture, in turn.
const std::vector<kit::Rgba>& tinyMovieColours();

// Writes a QuickTime movie of `pictures` one-coloured pictures, `perSecond` a second, with the tone when one is
// given; false when it could not.
bool writeTinyMovie(const std::filesystem::path& path, int width, int height, int pictures = 4, double perSecond = 10,
                    const std::optional<TinyTone>& tone = std::nullopt);

// Whether a decoded pixel is this colour, give or take what lossy encoding changes.
bool nearColour(kit::Rgba pixel, kit::Rgba colour);

}  // namespace shop::testing
