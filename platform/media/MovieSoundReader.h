#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MovieSound.h"

namespace kit {

class MovieSoundDecoder;

// Decodes the sound of a movie file in playing order, mono or stereo at the movie's own rate. None opens for a
// silent movie or when the movie codecs' module cannot be loaded.
class MovieSoundReader {
 public:
  // None when the file cannot be read or holds no sound.
  static std::unique_ptr<MovieSoundReader> open(const std::string& path);
  ~MovieSoundReader();
  MovieSoundReader(const MovieSoundReader&) = delete;
  MovieSoundReader& operator=(const MovieSoundReader&) = delete;

  int sampleRate() const;
  int channels() const;
  // The next stretch of sound, its time counted from the movie's first picture; none at the end or after a
  // decoding error.
  std::optional<MovieSound> nextSound();

 private:
  explicit MovieSoundReader(std::unique_ptr<MovieSoundDecoder> decoder);
  std::unique_ptr<MovieSoundDecoder> decoder_;
};

}  // namespace kit
