#include "platform/media/ffmpeg/FfmpegMovieSoundDecoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegTime.h"

namespace kit {

using ffmpeg::secondsOf;

struct FfmpegMovieSoundDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* toFloat = swr_alloc();
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* converted = av_frame_alloc();
  int stream = -1;
  int channels = 0;
  // Where the pictures start, so sound and pictures keep their times to one another.
  double origin = 0;
  double nextTime = 0;
  bool flushed = false;

  ~Impl() {
    swr_free(&toFloat);
    av_frame_free(&converted);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool open(const std::string& path) {
    if (!toFloat || !packet || !frame || !converted) return false;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return false;
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0 || codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
      return false;
    channels = std::min(codec->ch_layout.nb_channels, 2);
    const int pictures = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream& first = *format->streams[pictures >= 0 ? pictures : stream];
    origin = secondsOf(first.start_time, first.time_base);
    return true;
  }

  // Feeds the decoder one more packet of the sound stream, or the end; false when nothing is left to feed.
  bool feed() {
    if (flushed) return false;
    while (true) {
      if (av_read_frame(format, packet) < 0) {
        flushed = true;
        return avcodec_send_packet(codec, nullptr) >= 0;
      }
      const bool ours = packet->stream_index == stream;
      const int sent = ours ? avcodec_send_packet(codec, packet) : 0;
      av_packet_unref(packet);
      if (ours) return sent >= 0;
    }
  }

  // The decoded frame as float samples side by side; none when it cannot be converted.
  std::optional<MovieSound> toSound() {
    // Some decoders leave the channels unnamed; the usual layout for their number lets them be mixed down.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      const int count = frame->ch_layout.nb_channels;
      av_channel_layout_uninit(&frame->ch_layout);
      av_channel_layout_default(&frame->ch_layout, count);
    }
    av_frame_unref(converted);
    av_channel_layout_default(&converted->ch_layout, channels);
    converted->format = AV_SAMPLE_FMT_FLT;
    converted->sample_rate = codec->sample_rate;
    // The converter sets itself up from the first frame, and again when the sound's format changes.
    int made = swr_convert_frame(toFloat, converted, frame);
    if (made == AVERROR_INPUT_CHANGED) {
      swr_close(toFloat);
      made = swr_convert_frame(toFloat, converted, frame);
    }
    const std::int64_t stamp = frame->best_effort_timestamp;
    av_frame_unref(frame);
    if (made < 0) return std::nullopt;
    MovieSound sound{codec->sample_rate, channels, {}, nextTime};
    if (stamp != AV_NOPTS_VALUE) sound.time = secondsOf(stamp, format->streams[stream]->time_base) - origin;
    const auto* samples = reinterpret_cast<const float*>(converted->data[0]);
    sound.samples.assign(samples, samples + static_cast<std::size_t>(converted->nb_samples) * channels);
    trimBeforeOrigin(sound);
    nextTime = sound.time + static_cast<double>(sound.frames()) / sound.sampleRate;
    return sound;
  }

  // Sound from before the first picture is not heard.
  static void trimBeforeOrigin(MovieSound& sound) {
    if (sound.time >= 0) return;
    const auto early = std::min<long>(std::lround(-sound.time * sound.sampleRate), sound.frames());
    sound.samples.erase(sound.samples.begin(), sound.samples.begin() + early * sound.channels);
    sound.time += static_cast<double>(early) / sound.sampleRate;
  }
};

std::unique_ptr<FfmpegMovieSoundDecoder> FfmpegMovieSoundDecoder::open(const std::string& path) {
  ffmpeg::quietenLog();
  auto impl = std::make_unique<Impl>();
  if (!impl->open(path)) return nullptr;
  return std::unique_ptr<FfmpegMovieSoundDecoder>(new FfmpegMovieSoundDecoder(std::move(impl)));
}

FfmpegMovieSoundDecoder::FfmpegMovieSoundDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FfmpegMovieSoundDecoder::~FfmpegMovieSoundDecoder() = default;

int FfmpegMovieSoundDecoder::sampleRate() const {
  return impl_->codec->sample_rate;
}

int FfmpegMovieSoundDecoder::channels() const {
  return impl_->channels;
}

std::optional<MovieSound> FfmpegMovieSoundDecoder::nextSound() {
  while (true) {
    const int received = avcodec_receive_frame(impl_->codec, impl_->frame);
    if (received >= 0) {
      auto sound = impl_->toSound();
      if (!sound || sound->frames() > 0) return sound;
    } else if (received != AVERROR(EAGAIN) || !impl_->feed()) {
      return std::nullopt;
    }
  }
}

}  // namespace kit
