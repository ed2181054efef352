#pragma once

#include <memory>
#include <string>

#include "platform/media/MovieDecoder.h"

namespace kit {

// Decodes the pictures of a movie file (any container and codec FFmpeg reads) in showing order, converted to RGBA.
class FfmpegMovieDecoder : public MovieDecoder {
 public:
  // None when the file cannot be read or holds no pictures.
  static std::unique_ptr<FfmpegMovieDecoder> open(const std::string& path);
  ~FfmpegMovieDecoder() override;

  int width() const override;
  int height() const override;
  std::optional<MoviePicture> nextPicture() override;

 private:
  struct Impl;
  explicit FfmpegMovieDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
