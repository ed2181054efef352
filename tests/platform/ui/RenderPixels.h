#pragma once

#include <functional>

#include "platform/image/Image.h"

namespace kit {

// Counts the pixels of an image inside (or, with inside false, outside) a rectangle of pixels that match.
inline int countPixels(const Image& image, int x, int y, int width, int height, bool inside,
                       const std::function<bool(Rgba)>& match) {
  int count = 0;
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      const bool within = px >= x && px < x + width && py >= y && py < y + height;
      if (within == inside && match(image.pixel(px, py))) ++count;
    }
  }
  return count;
}

// Visibly drawn and dark: ink of black text.
inline bool isInk(Rgba pixel) {
  return pixel.a > 64 && pixel.r < 128 && pixel.g < 128 && pixel.b < 128;
}

}  // namespace kit
