/*
 * Holds one FFmpeg-allocated RGBA frame, reallocated only when its size changes, and copies rows
 * between it and buffers packed with no gap. fit must succeed before copyFrom or packed, since
 * both read the frame's size and data.
 */
#include "platform/media/ffmpeg/FfmpegRgbaFrame.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

namespace kit {

FfmpegRgbaFrame::FfmpegRgbaFrame() : frame_(av_frame_alloc()) {}

FfmpegRgbaFrame::~FfmpegRgbaFrame() {
  av_frame_free(&frame_);
}

bool FfmpegRgbaFrame::fit(int width, int height) {
  if (!frame_) return false;
  // The same size keeps the existing buffer, so repeated pictures allocate nothing.
  if (frame_->data[0] && frame_->width == width && frame_->height == height) return true;
  av_frame_unref(frame_);
  frame_->format = AV_PIX_FMT_RGBA;
  frame_->width = width;
  frame_->height = height;
  // Alignment 0 lets FFmpeg choose the row alignment and padding for this CPU.
  return av_frame_get_buffer(frame_, 0) >= 0;
}

void FfmpegRgbaFrame::copyFrom(const std::uint8_t* packed) {
  const int row = frame_->width * 4;
  // A width of 100 gives 400-byte rows; linesize may be larger, and the padding is left untouched.
  av_image_copy_plane(frame_->data[0], frame_->linesize[0], packed, row, row, frame_->height);
}

Bytes FfmpegRgbaFrame::packed() const {
  const int row = frame_->width * 4;
  Bytes rgba(static_cast<std::size_t>(row) * frame_->height);
  av_image_copy_plane(rgba.data(), row, frame_->data[0], frame_->linesize[0], row, frame_->height);
  return rgba;
}

}  // namespace kit
