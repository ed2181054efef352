#pragma once

#include <optional>

#include "platform/core/Json.h"

namespace kit {

// A movie's picture as the codecs hand it over: RGBA, rows packed, and when it shows, in seconds from the start.
struct MoviePicture {
  int width = 0;
  int height = 0;
  Bytes rgba;
  double time = 0;
};

// The pictures of one movie file in showing order, from the movie codecs' module.
class MovieDecoder {
 public:
  virtual ~MovieDecoder() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // None at the end or after a decoding error.
  virtual std::optional<MoviePicture> nextPicture() = 0;
};

}  // namespace kit
