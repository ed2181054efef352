#pragma once

#include <optional>

#include "platform/media/MovieSound.h"

namespace kit {

// The sound of one movie file in playing order, mono or stereo at the movie's own rate, from the movie codecs'
// module. Times count from the movie's first picture, as the pictures' do.
class MovieSoundDecoder {
 public:
  virtual ~MovieSoundDecoder() = default;
  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;
  // None at the end or after a decoding error.
  virtual std::optional<MovieSound> nextSound() = 0;
};

}  // namespace kit
