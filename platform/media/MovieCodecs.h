#pragma once

#include <memory>
#include <string>

#include "platform/media/MovieDecoder.h"
#include "platform/media/MovieEncoder.h"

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
  // A QuickTime movie of width x height pixels (both even); none when the encoder or the file cannot be opened.
  virtual std::unique_ptr<MovieEncoder> createEncoder(const std::string& path, int width, int height, long bitRate) = 0;
};

}  // namespace kit
