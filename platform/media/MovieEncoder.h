#pragma once

#include <cstdint>

namespace kit {

// Encodes pictures into one movie file, from the movie codecs' module.
class MovieEncoder {
 public:
  virtual ~MovieEncoder() = default;
  // An RGBA picture (rows packed) shown from `time` seconds on; false when encoding or writing failed.
  virtual bool write(const std::uint8_t* rgba, int width, int height, double time) = 0;
  // Flushes the encoder and closes the file; once only.
  virtual bool finish() = 0;
};

}  // namespace kit
