/*
 * Opens a file, picks FFmpeg's best stream of one kind that has a decoder, and decodes it frame by
 * frame. receive asks the codec for a frame. When the codec needs input, feed reads packets, drops
 * those of other streams and sends the first one of its own. At the end of the file, feed sends
 * the flush once; receive then stops once the codec has nothing left.
 */
#include "platform/media/ffmpeg/FfmpegStreamDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace kit {

std::unique_ptr<FfmpegStreamDecoder> FfmpegStreamDecoder::open(const std::string& path, AVMediaType kind) {
  std::unique_ptr<FfmpegStreamDecoder> decoder(new FfmpegStreamDecoder());
  // On failure the destructor frees whatever was opened so far.
  if (!decoder->openStream(path, kind)) return nullptr;
  return decoder;
}

FfmpegStreamDecoder::FfmpegStreamDecoder() : packet_(av_packet_alloc()) {}

FfmpegStreamDecoder::~FfmpegStreamDecoder() {
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

bool FfmpegStreamDecoder::openStream(const std::string& path, AVMediaType kind) {
  if (!packet_) return false;
  if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(format_, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  // A negative index means the file has no stream of this kind.
  stream_ = av_find_best_stream(format_, kind, -1, -1, &decoder, 0);
  if (stream_ < 0 || !decoder) return false;
  codec_ = avcodec_alloc_context3(decoder);
  return codec_ && avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) >= 0 &&
         avcodec_open2(codec_, decoder, nullptr) >= 0;
}

const AVStream& FfmpegStreamDecoder::stream() const {
  return *format_->streams[stream_];
}

bool FfmpegStreamDecoder::receive(AVFrame& frame) {
  while (true) {
    const int received = avcodec_receive_frame(codec_, &frame);
    if (received >= 0) return true;
    // Once the codec is drained after the flush, or on any other error, there are no more frames.
    if (received != AVERROR(EAGAIN) || !feed()) return false;
  }
}

bool FfmpegStreamDecoder::feed() {
  // The flush is sent only once; afterwards receive ends instead of asking for more input.
  if (flushed_) return false;
  while (true) {
    if (av_read_frame(format_, packet_) < 0) {
      flushed_ = true;
      // A null packet tells the codec to hand out its remaining frames.
      return avcodec_send_packet(codec_, nullptr) >= 0;
    }
    const bool ours = packet_->stream_index == stream_;
    const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
    // The packet is cleared whether or not it was sent, because the codec keeps its own reference.
    av_packet_unref(packet_);
    if (ours) return sent >= 0;
  }
}

}  // namespace kit
