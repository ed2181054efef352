#include "platform/media/ffmpeg/FfmpegMovieEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"

namespace kit {

namespace {
// QuickTime's customary time scale: whole units for 24, 25, 30 and 60 pictures a second.
constexpr AVRational kTimeBase{1, 600};
constexpr AVRational kNominalRate{30, 1};

const AVCodec* videoEncoder() {
  if (const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264)) return h264;
  return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}
}  // namespace

struct FfmpegMovieEncoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  SwsContext* toYuv = nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // A packet is written once the next one shows how long it lasts: QuickTime plays a last picture without a
  // duration not at all.
  AVPacket* held = av_packet_alloc();
  std::int64_t heldDuration = 0;
  std::int64_t lastStamp = -1;
  bool finished = false;

  ~Impl() {
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&codec);
    sws_freeContext(toYuv);
    av_packet_free(&held);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }

  bool open(const std::string& path, int width, int height, long bitRate) {
    if (!frame || !packet || !held || width <= 0 || height <= 0) return false;
    if (avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str()) < 0) return false;
    const AVCodec* encoder = videoEncoder();
    if (!encoder || !(stream = avformat_new_stream(format, nullptr))) return false;
    if (!(codec = avcodec_alloc_context3(encoder))) return false;
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = kTimeBase;
    codec->framerate = kNominalRate;
    codec->bit_rate = bitRate;
    codec->gop_size = 30;
    codec->max_b_frames = 0;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "preset", "veryfast", 0);  // x264 only; others ignore it
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = kTimeBase;
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    return avformat_write_header(format, nullptr) >= 0;
  }

  // Sends a picture (or the end, for none) and writes every packet the encoder has ready.
  bool encode(const AVFrame* picture) {
    if (avcodec_send_frame(codec, picture) < 0) return false;
    while (true) {
      const int received = avcodec_receive_packet(codec, packet);
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (held->data) {
        heldDuration = packet->pts - held->pts;
        if (!writeHeld()) return false;
      }
      av_packet_move_ref(held, packet);
    }
  }

  bool writeHeld() {
    held->duration = heldDuration > 0 ? heldDuration : av_rescale_q(1, av_inv_q(kNominalRate), stream->time_base);
    return av_interleaved_write_frame(format, held) >= 0;
  }

  bool fill(const std::uint8_t* rgba, int width, int height) {
    toYuv = sws_getCachedContext(toYuv, width, height, AV_PIX_FMT_RGBA, codec->width, codec->height, codec->pix_fmt,
                                 SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!toYuv || av_frame_make_writable(frame) < 0) return false;
    const std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
    const int strides[4] = {width * 4, 0, 0, 0};
    return sws_scale(toYuv, planes, strides, 0, height, frame->data, frame->linesize) > 0;
  }
};

std::unique_ptr<FfmpegMovieEncoder> FfmpegMovieEncoder::create(const std::string& path, int width, int height,
                                                               long bitRate) {
  ffmpeg::quietenLog();
  auto impl = std::make_unique<Impl>();
  if (!impl->open(path, width, height, bitRate)) return nullptr;
  return std::unique_ptr<FfmpegMovieEncoder>(new FfmpegMovieEncoder(std::move(impl)));
}

FfmpegMovieEncoder::FfmpegMovieEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FfmpegMovieEncoder::~FfmpegMovieEncoder() = default;

bool FfmpegMovieEncoder::write(const std::uint8_t* rgba, int width, int height, double time) {
  if (impl_->finished || width <= 0 || height <= 0 || !impl_->fill(rgba, width, height)) return false;
  // Pictures closer than one tick apart still need stamps that rise.
  const auto stamp = std::max<std::int64_t>(std::llround(time / av_q2d(kTimeBase)), impl_->lastStamp + 1);
  impl_->frame->pts = impl_->lastStamp = stamp;
  return impl_->encode(impl_->frame);
}

bool FfmpegMovieEncoder::finish() {
  if (impl_->finished) return false;
  impl_->finished = true;
  const bool flushed = impl_->encode(nullptr) && (!impl_->held->data || impl_->writeHeld());
  const bool closed = av_write_trailer(impl_->format) >= 0;
  return flushed && closed && avio_closep(&impl_->format->pb) >= 0;
}

}  // namespace kit
