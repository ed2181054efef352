#pragma once

#include <memory>

#include "platform/image/Image.h"

namespace kit {

// Filters over kit images; each returns a new image at the source's scale and leaves the source alone.
class ImageFilters {
 public:
  // passes runs of a kernelSize x kernelSize box (an even size acts as the odd one above it); pixels beyond the
  // border repeat it.
  static std::shared_ptr<Image> boxBlur(const Image& image, int kernelSize, int passes);
  // A Gaussian with radius as its standard deviation. The result is larger than the source by the blur's reach
  // (3 x radius, rounded up) on every side; beyond the source everything is transparent.
  static std::shared_ptr<Image> gaussianBlur(const Image& image, double radius);
  // Each colour component c (from 0 to 1) becomes c to the power; alpha stays.
  static std::shared_ptr<Image> gammaAdjust(const Image& image, double power);
};

}  // namespace kit
