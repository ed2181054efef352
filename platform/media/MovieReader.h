#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MovieFrame.h"

namespace kit {

// Decodes the pictures of a movie file (any container and codec FFmpeg reads) in showing order. None opens when
// the movie codecs' module cannot be loaded.
class MovieReader {
 public:
  // None when the file cannot be read or holds no pictures.
  static std::unique_ptr<MovieReader> open(const std::string& path);
  ~MovieReader();
  MovieReader(const MovieReader&) = delete;
  MovieReader& operator=(const MovieReader&) = delete;

  int width() const;
  int height() const;
  // The next picture, RGBA at the movie's own size; none at the end or after a decoding error.
  std::optional<MovieFrame> nextFrame();

 private:
  struct Impl;
  explicit MovieReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
