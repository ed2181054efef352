#pragma once

#include <memory>
#include <string>

#include "platform/media/MovieEncoder.h"

namespace kit {

// Encodes pictures into a QuickTime movie (H.264, or MPEG-4 part 2 where FFmpeg has no H.264 encoder), scaled to
// the size it was made with, and sound into AAC (resampled where AAC has no profile for its rate).
class FfmpegMovieEncoder : public MovieEncoder {
 public:
  // None when the encoder or the file cannot be opened.
  static std::unique_ptr<FfmpegMovieEncoder> create(const std::string& path, const MovieEncoderSettings& settings);
  ~FfmpegMovieEncoder() override;

  bool write(const std::uint8_t* rgba, int width, int height, double time) override;
  bool writeSound(const float* samples, int frames, double time) override;
  bool finish() override;

 private:
  struct Impl;
  explicit FfmpegMovieEncoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
