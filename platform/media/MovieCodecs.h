#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/MovieDecoder.h"
#include "platform/media/MovieEncoder.h"
#include "platform/media/MovieSoundDecoder.h"
#include "platform/media/MovieStream.h"

namespace kit {

// The movie codecs. They live in a module of their own with the many libraries they need, opened when a movie is
// first read or written, so a program that touches no movie loads none of them.
class MovieCodecs {
 public:
  static constexpr const char* kModuleFile = "kit_movie_codecs.so";
  static constexpr const char* kFactory = "kit_movie_codecs";

  virtual ~MovieCodecs() = default;

  // The module's codecs, opened on first use; null, with a log line, when the module cannot be loaded.
  static MovieCodecs* shared();

  // None when the file cannot be read or holds no pictures.
  virtual std::unique_ptr<MovieDecoder> openDecoder(const std::string& path) = 0;
  // None when the file cannot be read or holds no sound.
  virtual std::unique_ptr<MovieSoundDecoder> openSoundDecoder(const std::string& path) = 0;
  // A QuickTime movie: H.264 pictures (MPEG-4 part 2 where FFmpeg has no H.264 encoder) and, with sound settings,
  // AAC sound. None when an encoder or the file cannot be opened.
  virtual std::unique_ptr<MovieEncoder> createEncoder(const std::string& path,
                                                      const MovieEncoderSettings& settings) = 0;
  // The picture and sound streams of the file, in its order; none when it cannot be read.
  virtual std::vector<MovieStream> streamsOf(const std::string& path) = 0;
};

}  // namespace kit
