#include "platform/media/ffmpeg/FfmpegMovieCodecs.h"

#include "platform/media/ffmpeg/FfmpegMovieDecoder.h"
#include "platform/media/ffmpeg/FfmpegMovieEncoder.h"

namespace kit {

std::unique_ptr<MovieDecoder> FfmpegMovieCodecs::openDecoder(const std::string& path) {
  return FfmpegMovieDecoder::open(path);
}

std::unique_ptr<MovieEncoder> FfmpegMovieCodecs::createEncoder(const std::string& path, int width, int height,
                                                               long bitRate) {
  return FfmpegMovieEncoder::create(path, width, height, bitRate);
}

}  // namespace kit

kit::MovieCodecs* kit_movie_codecs() {
  static kit::FfmpegMovieCodecs codecs;
  return &codecs;
}
