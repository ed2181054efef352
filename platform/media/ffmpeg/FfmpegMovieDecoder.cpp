#include "platform/media/ffmpeg/FfmpegMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegRgbaFrame.h"

namespace kit {

struct FfmpegMovieDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* toRgba = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  FfmpegRgbaFrame rgba;
  int stream = -1;
  bool flushed = false;

  ~Impl() {
    sws_freeContext(toRgba);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool open(const std::string& path) {
    if (!packet || !frame) return false;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return false;
    codec = avcodec_alloc_context3(decoder);
    return codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
           avcodec_open2(codec, decoder, nullptr) >= 0 && codec->width > 0 && codec->height > 0;
  }

  // Feeds the decoder one more packet of the picture stream, or the end; false when nothing is left to feed.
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

  double timeOf(const AVFrame& decoded) const {
    const AVStream& video = *format->streams[stream];
    std::int64_t stamp = decoded.best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) return 0;
    if (video.start_time != AV_NOPTS_VALUE) stamp -= video.start_time;
    return static_cast<double>(stamp) * av_q2d(video.time_base);
  }

  std::optional<MoviePicture> converted() {
    const int width = frame->width;
    const int height = frame->height;
    toRgba = sws_getCachedContext(toRgba, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!toRgba || !rgba.fit(width, height)) return std::nullopt;
    sws_scale(toRgba, frame->data, frame->linesize, 0, height, rgba.frame().data, rgba.frame().linesize);
    MoviePicture picture{width, height, rgba.packed(), timeOf(*frame)};
    av_frame_unref(frame);
    return picture;
  }
};

std::unique_ptr<FfmpegMovieDecoder> FfmpegMovieDecoder::open(const std::string& path) {
  ffmpeg::quietenLog();
  auto impl = std::make_unique<Impl>();
  if (!impl->open(path)) return nullptr;
  return std::unique_ptr<FfmpegMovieDecoder>(new FfmpegMovieDecoder(std::move(impl)));
}

FfmpegMovieDecoder::FfmpegMovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FfmpegMovieDecoder::~FfmpegMovieDecoder() = default;

int FfmpegMovieDecoder::width() const {
  return impl_->codec->width;
}

int FfmpegMovieDecoder::height() const {
  return impl_->codec->height;
}

std::optional<MoviePicture> FfmpegMovieDecoder::nextPicture() {
  while (true) {
    const int received = avcodec_receive_frame(impl_->codec, impl_->frame);
    if (received >= 0) return impl_->converted();
    if (received != AVERROR(EAGAIN) || !impl_->feed()) return std::nullopt;
  }
}

}  // namespace kit
