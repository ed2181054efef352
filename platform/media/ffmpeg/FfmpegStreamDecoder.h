#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace kit {

// Decodes one stream of a movie file: the file opened, its best stream of one kind found and that stream's codec
// opened. Packets of the other streams are passed over.
class FfmpegStreamDecoder {
 public:
  // None when the file cannot be read, holds no such stream or has no decoder for it.
  static std::unique_ptr<FfmpegStreamDecoder> open(const std::string& path, AVMediaType kind);
  ~FfmpegStreamDecoder();
  FfmpegStreamDecoder(const FfmpegStreamDecoder&) = delete;
  FfmpegStreamDecoder& operator=(const FfmpegStreamDecoder&) = delete;

  AVFormatContext& format() const { return *format_; }
  const AVStream& stream() const;
  AVCodecContext& codec() const { return *codec_; }
  // The next decoded frame, into `frame`; false at the end or after a decoding error.
  bool receive(AVFrame& frame);

 private:
  FfmpegStreamDecoder();
  bool openStream(const std::string& path, AVMediaType kind);
  // Feeds the codec one more packet of the stream, or the end; false when nothing is left to feed.
  bool feed();

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_;
  int stream_ = -1;
  bool flushed_ = false;
};

}  // namespace kit
