#pragma once

#include <memory>
#include <string>

#include "platform/media/MovieSoundDecoder.h"

namespace kit {

// Decodes the sound of a movie file (any container and codec FFmpeg reads) in playing order, converted to float
// samples side by side, mono or stereo (more channels are mixed down), at the movie's own rate.
class FfmpegMovieSoundDecoder : public MovieSoundDecoder {
 public:
  // None when the file cannot be read or holds no sound.
  static std::unique_ptr<FfmpegMovieSoundDecoder> open(const std::string& path);
  ~FfmpegMovieSoundDecoder() override;

  int sampleRate() const override;
  int channels() const override;
  std::optional<MovieSound> nextSound() override;

 private:
  struct Impl;
  explicit FfmpegMovieSoundDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
