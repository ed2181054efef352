#pragma once

#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "platform/image/Image.h"

namespace kit {

// Reads PNG (libpng) and JPEG (libjpeg-turbo) files: their header alone, or their pixels at the picture's own
// size or reduced while they are read, so that a large picture drawn small never takes its whole size in memory.
class PictureDecoder {
 public:
  enum class Format { Png, Jpeg };
  struct Header {
    Format format;
    int width;
    int height;
  };

  // None when the bytes are neither PNG nor JPEG or their header does not read.
  static std::optional<Header> readHeader(const Bytes& file);

  // The pixels, reduced as far as the format allows while keeping at least width x height of them (the
  // picture's own size at most): JPEG by libjpeg-turbo's scaling (7/8 down to 1/8), PNG by averaging square
  // cells of whole pixels as its rows are read. The image's scale keeps its size in points. None when the file
  // does not decode.
  static std::shared_ptr<Image> decode(const Bytes& file, const Header& header, int width, int height, double scale);
};

}  // namespace kit
