/*
 * Puts the FFmpeg decoders and encoder behind the MovieCodecs interface and lists a file's picture
 * and sound streams. Opening and creating go straight to each class's own factory. streamsOf opens
 * and probes the container itself, describes each video or audio stream in the order the file
 * holds them, then closes it again. The exported function hands out a single instance, built on
 * its first call.
 */
#include "platform/media/ffmpeg/FfmpegMovieCodecs.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegMovieDecoder.h"
#include "platform/media/ffmpeg/FfmpegMovieEncoder.h"
#include "platform/media/ffmpeg/FfmpegMovieSoundDecoder.h"
#include "platform/media/ffmpeg/FfmpegTime.h"

namespace kit {

using ffmpeg::secondsOf;

namespace {
// Every stream that is not video is labelled Sound, so only video and audio streams may be passed
// in; unset times become whatever secondsOf makes of them.
MovieStream describe(const AVStream& stream) {
  const AVCodecParameters& parameters = *stream.codecpar;
  const bool pictures = parameters.codec_type == AVMEDIA_TYPE_VIDEO;
  return {.kind = pictures ? MovieStream::Kind::Pictures : MovieStream::Kind::Sound,
          .codec = avcodec_get_name(parameters.codec_id),
          .width = parameters.width,
          .height = parameters.height,
          .sampleRate = parameters.sample_rate,
          .channels = parameters.ch_layout.nb_channels,
          .start = secondsOf(stream.start_time, stream.time_base),
          .duration = secondsOf(stream.duration, stream.time_base)};
}
}  // namespace

std::unique_ptr<MovieDecoder> FfmpegMovieCodecs::openDecoder(const std::string& path) {
  return FfmpegMovieDecoder::open(path);
}

std::unique_ptr<MovieSoundDecoder> FfmpegMovieCodecs::openSoundDecoder(const std::string& path) {
  return FfmpegMovieSoundDecoder::open(path);
}

std::unique_ptr<MovieEncoder> FfmpegMovieCodecs::createEncoder(const std::string& path,
                                                               const MovieEncoderSettings& settings) {
  return FfmpegMovieEncoder::create(path, settings);
}

std::vector<MovieStream> FfmpegMovieCodecs::streamsOf(const std::string& path) {
  ffmpeg::quietenLog();
  std::vector<MovieStream> streams;
  AVFormatContext* format = nullptr;
  // An unreadable file gives an empty list, just like a file with neither pictures nor sound.
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return streams;
  // When probing fails the list stays empty, but the input is still closed below.
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVMediaType type = format->streams[i]->codecpar->codec_type;
      if (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) streams.push_back(describe(*format->streams[i]));
    }
  }
  avformat_close_input(&format);
  return streams;
}

}  // namespace kit

kit::MovieCodecs* kit_movie_codecs() {
  // A function-local static, built on the first call and never freed, so every caller shares the
  // same object.
  static kit::FfmpegMovieCodecs codecs;
  return &codecs;
}
