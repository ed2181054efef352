/*
 * Reads a file's best audio stream through a stream decoder and uses swresample to turn each
 * decoded frame into interleaved floats, one or two channels, at the stream's own rate. Times are
 * seconds from where the file's pictures start, or from where the sound starts when there are no
 * pictures. Sound before that origin is cut off. A frame without a timestamp follows on from the
 * stretch before it. nextSound skips stretches the cut leaves empty.
 */
#include "platform/media/ffmpeg/FfmpegMovieSoundDecoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegStreamDecoder.h"
#include "platform/media/ffmpeg/FfmpegTime.h"

namespace kit {

using ffmpeg::secondsOf;

struct FfmpegMovieSoundDecoder::Impl {
  std::unique_ptr<FfmpegStreamDecoder> input;
  // Configured by the first swr_convert_frame call from the frames themselves.
  SwrContext* toFloat = swr_alloc();
  AVFrame* frame = av_frame_alloc();
  AVFrame* converted = av_frame_alloc();
  int channels = 0;
  // Where the pictures start, so sound and pictures keep their times to one another.
  double origin = 0;
  // The end of the previous stretch: the start given to a frame that has no timestamp.
  double nextTime = 0;

  ~Impl() {
    swr_free(&toFloat);
    av_frame_free(&converted);
    av_frame_free(&frame);
  }

  bool open(const std::string& path) {
    if (!toFloat || !frame || !converted) return false;
    if (!(input = FfmpegStreamDecoder::open(path, AVMEDIA_TYPE_AUDIO))) return false;
    const AVCodecContext& codec = input->codec();
    if (codec.sample_rate <= 0 || codec.ch_layout.nb_channels <= 0) return false;
    // Six channels become stereo, mixed down by swresample; mono stays mono.
    channels = std::min(codec.ch_layout.nb_channels, 2);
    AVFormatContext& format = input->format();
    const int pictures = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // With pictures starting at 0.5 s, a sound stamp at 0.4 s gives -0.1 s, which trimBeforeOrigin
    // then cuts.
    const AVStream& first = pictures >= 0 ? *format.streams[pictures] : input->stream();
    origin = secondsOf(first.start_time, first.time_base);
    return true;
  }

  // The decoded frame as float samples side by side; none when it cannot be converted.
  std::optional<MovieSound> toSound() {
    // Some decoders leave the channels unnamed; the usual layout for their number lets them be mixed down.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      const int count = frame->ch_layout.nb_channels;
      // Replaced by the default layout for the same channel count.
      av_channel_layout_uninit(&frame->ch_layout);
      av_channel_layout_default(&frame->ch_layout, count);
    }
    // Clearing the output lets swr_convert_frame allocate buffers that fit this frame.
    av_frame_unref(converted);
    av_channel_layout_default(&converted->ch_layout, channels);
    converted->format = AV_SAMPLE_FMT_FLT;
    // Same rate in and out, so only the sample format and channel layout change.
    converted->sample_rate = input->codec().sample_rate;
    // The converter sets itself up from the first frame, and again when the sound's format changes.
    int made = swr_convert_frame(toFloat, converted, frame);
    if (made == AVERROR_INPUT_CHANGED) {
      // Closing lets the next call configure the converter from the changed frame.
      swr_close(toFloat);
      made = swr_convert_frame(toFloat, converted, frame);
    }
    // Read before the unref below, which resets the frame's fields.
    const std::int64_t stamp = frame->best_effort_timestamp;
    av_frame_unref(frame);
    if (made < 0) return std::nullopt;
    MovieSound sound{input->codec().sample_rate, channels, {}, nextTime};
    if (stamp != AV_NOPTS_VALUE) sound.time = secondsOf(stamp, input->stream().time_base) - origin;
    const auto* samples = reinterpret_cast<const float*>(converted->data[0]);
    // Interleaved, so nb_samples times the channel count floats.
    sound.samples.assign(samples, samples + static_cast<std::size_t>(converted->nb_samples) * channels);
    trimBeforeOrigin(sound);
    // A stretch at 1.0 s with 1024 frames at 48000 Hz sets the next start to about 1.0213 s.
    nextTime = sound.time + static_cast<double>(sound.frames()) / sound.sampleRate;
    return sound;
  }

  // Sound from before the first picture is not heard.
  static void trimBeforeOrigin(MovieSound& sound) {
    if (sound.time >= 0) return;
    // At -0.01 s and 48000 Hz, 480 frames are dropped and the time becomes 0. A shorter stretch
    // loses everything and keeps a negative time.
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
  return impl_->input->codec().sample_rate;
}

int FfmpegMovieSoundDecoder::channels() const {
  return impl_->channels;
}

std::optional<MovieSound> FfmpegMovieSoundDecoder::nextSound() {
  while (impl_->input->receive(*impl_->frame)) {
    auto sound = impl_->toSound();
    // A conversion failure ends the sound just as the end of the file does.
    if (!sound || sound->frames() > 0) return sound;
  }
  return std::nullopt;
}

}  // namespace kit
