#pragma once

#include "platform/media/MovieCodecs.h"

namespace kit {

// The movie codecs over FFmpeg: what the module kit_movie_codecs hands out.
class FfmpegMovieCodecs : public MovieCodecs {
 public:
  std::unique_ptr<MovieDecoder> openDecoder(const std::string& path) override;
  std::unique_ptr<MovieSoundDecoder> openSoundDecoder(const std::string& path) override;
  std::unique_ptr<MovieEncoder> createEncoder(const std::string& path, const MovieEncoderSettings& settings) override;
  std::vector<MovieStream> streamsOf(const std::string& path) override;
};

}  // namespace kit

// The module's one export: the codecs, made once and kept for the process.
extern "C" __attribute__((visibility("default"))) kit::MovieCodecs* kit_movie_codecs();
