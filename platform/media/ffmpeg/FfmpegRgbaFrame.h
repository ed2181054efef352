#pragma once

#include <cstdint>

#include "platform/core/Json.h"

struct AVFrame;

namespace kit {

// An RGBA picture in a frame FFmpeg allocated, for swscale to read or write. Its vector code steps over a row in
// runs of pixels and reads or writes some dozens of bytes past the last, beyond a buffer of exactly
// width x height x 4 bytes; the frame's rows are aligned and padded for that. Kept while the size stays.
class FfmpegRgbaFrame {
 public:
  FfmpegRgbaFrame();
  ~FfmpegRgbaFrame();
  FfmpegRgbaFrame(const FfmpegRgbaFrame&) = delete;
  FfmpegRgbaFrame& operator=(const FfmpegRgbaFrame&) = delete;

  // Makes it width x height pixels; false when it cannot be allocated.
  bool fit(int width, int height);
  const AVFrame& frame() const { return *frame_; }
  // The picture's rows copied in from, or out to, rows packed with no gap.
  void copyFrom(const std::uint8_t* packed);
  Bytes packed() const;

 private:
  AVFrame* frame_;
};

}  // namespace kit
