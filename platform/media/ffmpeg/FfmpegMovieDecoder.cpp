/*
 * Reads the pictures of a file through a stream decoder for its best video stream and turns each
 * decoded frame into packed RGBA with swscale. Impl owns the conversion context, one reused
 * decoded frame and an RGBA frame. nextPicture receives into that frame, and converted() packs it
 * into a MoviePicture stamped in seconds from the stream's start. The scale context and RGBA
 * buffer are rebuilt only when the size or pixel format changes.
 */
#include "platform/media/ffmpeg/FfmpegMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegRgbaFrame.h"
#include "platform/media/ffmpeg/FfmpegStreamDecoder.h"

namespace kit {

struct FfmpegMovieDecoder::Impl {
  std::unique_ptr<FfmpegStreamDecoder> input;
  SwsContext* toRgba = nullptr;
  AVFrame* frame = av_frame_alloc();
  FfmpegRgbaFrame rgba;

  ~Impl() {
    sws_freeContext(toRgba);
    av_frame_free(&frame);
  }

  bool open(const std::string& path) {
    if (!frame || !(input = FfmpegStreamDecoder::open(path, AVMEDIA_TYPE_VIDEO))) return false;
    // A stream whose size is unknown is refused, so an opened decoder reports a positive width and
    // height.
    return input->codec().width > 0 && input->codec().height > 0;
  }

  double timeOf(const AVFrame& decoded) const {
    const AVStream& video = input->stream();
    std::int64_t stamp = decoded.best_effort_timestamp;
    // A frame with no usable timestamp is placed at 0 seconds.
    if (stamp == AV_NOPTS_VALUE) return 0;
    // Times count from the stream's own start: with start 1001 and stamp 4004 at a time base of
    // 1/1000, the picture lands at 3.003 s.
    if (video.start_time != AV_NOPTS_VALUE) stamp -= video.start_time;
    return static_cast<double>(stamp) * av_q2d(video.time_base);
  }

  std::optional<MoviePicture> converted() {
    const int width = frame->width;
    const int height = frame->height;
    // Input and output sizes match, so only the pixel format changes; the cached context is reused
    // while size and format stay the same.
    toRgba = sws_getCachedContext(toRgba, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!toRgba || !rgba.fit(width, height)) return std::nullopt;
    sws_scale(toRgba, frame->data, frame->linesize, 0, height, rgba.frame().data, rgba.frame().linesize);
    MoviePicture picture{width, height, rgba.packed(), timeOf(*frame)};
    // The pixels have already been copied out by packed(), so the frame can be cleared for the
    // next receive.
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
  return impl_->input->codec().width;
}

int FfmpegMovieDecoder::height() const {
  return impl_->input->codec().height;
}

std::optional<MoviePicture> FfmpegMovieDecoder::nextPicture() {
  if (!impl_->input->receive(*impl_->frame)) return std::nullopt;
  return impl_->converted();
}

}  // namespace kit
