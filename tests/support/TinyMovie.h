#pragma once

#include <filesystem>
#include <vector>

#include "platform/image/Image.h"

namespace shop::testing {

// The colours a tiny movie's pictures take, one a picture, in turn.
const std::vector<kit::Rgba>& tinyMovieColours();

// Writes a QuickTime movie of `pictures` one-coloured pictures, `perSecond` a second; false when it could not.
bool writeTinyMovie(const std::filesystem::path& path, int width, int height, int pictures = 4, double perSecond = 10);

// Whether a decoded pixel is this colour, give or take what lossy encoding changes.
bool nearColour(kit::Rgba pixel, kit::Rgba colour);

}  // namespace shop::testing
