// Any bytes as a picture, under small decode limits: none, or an image within the limits whose pixels fill it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/image/Image.h"

namespace {

constexpr kit::Image::DecodeLimits kLimits{.maxSide = 512, .maxPixels = 256 * 256};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool limited = (kit::Image::setDecodeLimits(kLimits), true);
  (void)limited;
  const auto image = kit::Image::decode(kit::Bytes(data, data + size));
  if (!image) return 0;
  const std::int64_t pixels = std::int64_t{image->width()} * image->height();
  if (image->width() > kLimits.maxSide || image->height() > kLimits.maxSide || pixels > kLimits.maxPixels) {
    std::abort();
  }
  if (image->rgba().size() != static_cast<std::size_t>(pixels) * 4) std::abort();
  return 0;
}
