/*
 * Writes a QuickTime file through libavformat with one picture stream and, when asked, an AAC
 * sound stream. open builds the container, encoders and converters, and only then opens the file
 * and writes the header. write scales each RGBA picture to YUV 4:2:0 at the movie's size and
 * stamps it in 1/600 s ticks. writeSound resamples into planar floats, buffers them in a FIFO and
 * encodes whole encoder frames. Video packets are held back one step so each can take its duration
 * from the next. finish drains both encoders, writes the last held packet and the trailer, then
 * closes the file; after that every write is refused.
 */
#include "platform/media/ffmpeg/FfmpegMovieEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/FfmpegLog.h"
#include "platform/media/ffmpeg/FfmpegRgbaFrame.h"

namespace kit {

namespace {
// QuickTime's customary time scale: whole units for 24, 25, 30 and 60 pictures a second.
constexpr AVRational kTimeBase{1, 600};
// The rate given to the encoder, which also sets the fallback length of a picture: 1/30 s is 20
// ticks at 1/600.
constexpr AVRational kNominalRate{30, 1};
// Mono gets 64000 bits a second and stereo 128000.
constexpr long kSoundBitRatePerChannel = 64'000;
// The rate sound goes to when AAC has no profile for its own.
constexpr int kFallbackSoundRate = 48'000;

// A null result from both lookups makes openPictures fail, and with it create.
const AVCodec* videoEncoder() {
  if (const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264)) return h264;
  return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// An encoder that lists no rates has a null list, so the loop is skipped and it always gets the
// fallback. A rate missing from the list, such as 44000, becomes 48000, and the resampler converts
// to it.
int soundRateFor(const AVCodec& encoder, int rate) {
  for (const int* supported = encoder.supported_samplerates; supported && *supported; ++supported)
    if (*supported == rate) return rate;
  return kFallbackSoundRate;
}
}  // namespace

struct FfmpegMovieEncoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  SwsContext* toYuv = nullptr;
  // The pictures handed in, copied where swscale may read past their rows.
  FfmpegRgbaFrame source;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // A packet is written once the next one shows how long it lasts: QuickTime plays a last picture without a
  // duration not at all.
  AVPacket* held = av_packet_alloc();
  // Ticks between the held packet and the one after it, kept from the last pair; it stays 0 only
  // while a single packet has come out.
  std::int64_t heldDuration = 0;
  // Starts at -1 so the first picture can take stamp 0.
  std::int64_t lastStamp = -1;
  bool finished = false;

  // The sound, when there is some: converted to the encoder's planar floats, gathered in the FIFO and handed on
  // in the encoder's frame size, each frame stamped by the count of samples before it.
  AVCodecContext* sound = nullptr;
  AVStream* soundStream = nullptr;
  SwrContext* toPlanar = nullptr;
  AVAudioFifo* fifo = nullptr;
  AVFrame* soundFrame = nullptr;
  // Channel count both as handed in and as the encoder's layout; mono and stereo keep the same
  // count.
  int soundChannels = 0;
  // The first stretch's start in samples at the encoder rate; -1 until writeSound first sets it.
  std::int64_t soundStart = -1;
  // Samples already encoded; each frame's pts is soundStart plus this count.
  std::int64_t soundSamples = 0;

  ~Impl() {
    // The file is still open here only when finish never ran or failed before closing it, because
    // avio_closep nulls pb.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    avcodec_free_context(&codec);
    avcodec_free_context(&sound);
    sws_freeContext(toYuv);
    swr_free(&toPlanar);
    if (fifo) av_audio_fifo_free(fifo);
    av_frame_free(&soundFrame);
    av_packet_free(&held);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }

  bool open(const std::string& path, const MovieEncoderSettings& settings) {
    if (!frame || !packet || !held || settings.width <= 0 || settings.height <= 0) return false;
    // The "mov" muxer is named outright, so the path's extension does not choose the container.
    if (avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str()) < 0) return false;
    if (!openPictures(settings)) return false;
    // Setting either the rate or the channels asks for sound, and openSound then needs both to be
    // valid; half-given settings make create fail.
    if ((settings.soundRate > 0 || settings.soundChannels > 0) && !openSound(settings)) return false;
    // The file is opened only after every stream is set up, so a failure before this point creates
    // no file.
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    return avformat_write_header(format, nullptr) >= 0;
  }

  bool openPictures(const MovieEncoderSettings& settings) {
    const AVCodec* encoder = videoEncoder();
    if (!encoder || !(stream = avformat_new_stream(format, nullptr))) return false;
    if (!(codec = avcodec_alloc_context3(encoder))) return false;
    codec->width = settings.width;
    codec->height = settings.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = kTimeBase;
    codec->framerate = kNominalRate;
    codec->bit_rate = settings.bitRate;
    codec->gop_size = 30;
    // Without B-frames, packets come out in showing order, so the next pts minus the held pts is
    // the held picture's span.
    codec->max_b_frames = 0;
    // For a muxer with this flag, the codec's setup data goes into the stream header rather than
    // into the packets.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "preset", "veryfast", 0);  // x264 only; others ignore it
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    // Parameters are copied after avcodec_open2 so that the setup data the encoder produced is
    // included.
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    // avformat_write_header may still change this; encode rescales to whatever time base the
    // stream ends up with.
    stream->time_base = kTimeBase;
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    // A single YUV buffer at the movie's size, refilled for each picture.
    return av_frame_get_buffer(frame, 0) >= 0;
  }

  bool openSound(const MovieEncoderSettings& settings) {
    if (settings.soundRate <= 0 || settings.soundChannels < 1 || settings.soundChannels > 2) return false;
    // FFmpeg's own AAC encoder, which every build has.
    const AVCodec* encoder = avcodec_find_encoder_by_name("aac");
    if (!encoder || !(soundStream = avformat_new_stream(format, nullptr))) return false;
    if (!(sound = avcodec_alloc_context3(encoder))) return false;
    soundChannels = settings.soundChannels;
    sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    sound->sample_rate = soundRateFor(*encoder, settings.soundRate);
    av_channel_layout_default(&sound->ch_layout, soundChannels);
    sound->bit_rate = kSoundBitRatePerChannel * soundChannels;
    // With a time base of one over the rate, pts counts samples.
    sound->time_base = {1, sound->sample_rate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(sound, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(soundStream->codecpar, sound) < 0) return false;
    soundStream->time_base = sound->time_base;
    AVChannelLayout given;
    av_channel_layout_default(&given, soundChannels);
    // Converts interleaved floats at the caller's rate into planar floats at the encoder's rate,
    // with the same channel count.
    const int made = swr_alloc_set_opts2(&toPlanar, &sound->ch_layout, sound->sample_fmt, sound->sample_rate, &given,
                                         AV_SAMPLE_FMT_FLT, settings.soundRate, 0, nullptr);
    av_channel_layout_uninit(&given);
    if (made < 0 || swr_init(toPlanar) < 0) return false;
    // Starts with room for one encoder frame; av_audio_fifo_write enlarges it as needed.
    if (!(fifo = av_audio_fifo_alloc(sound->sample_fmt, soundChannels, sound->frame_size))) return false;
    if (!(soundFrame = av_frame_alloc())) return false;
    soundFrame->format = sound->sample_fmt;
    soundFrame->sample_rate = sound->sample_rate;
    // The buffer is sized for a full frame; encodeGathered lowers nb_samples for a short last
    // frame.
    soundFrame->nb_samples = sound->frame_size;
    return av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout) >= 0 &&
           av_frame_get_buffer(soundFrame, 0) >= 0;
  }

  // Sends a picture (or the end, for none) and writes every packet the encoder has ready.
  bool encode(const AVFrame* picture) {
    // A null picture starts draining, and the loop then ends on AVERROR_EOF.
    if (avcodec_send_frame(codec, picture) < 0) return false;
    while (true) {
      const int received = avcodec_receive_packet(codec, packet);
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // A held packet has data; the first packet only becomes the held one.
      if (held->data) {
        // Stamps 0 and then 20 give the held picture 20 ticks.
        heldDuration = packet->pts - held->pts;
        if (!writeHeld()) return false;
      }
      // Moving the reference leaves packet empty for the next receive.
      av_packet_move_ref(held, packet);
    }
  }

  bool writeHeld() {
    // The last picture gets the gap before it; a lone picture gets one nominal frame, 20 ticks at
    // 1/600.
    held->duration = heldDuration > 0 ? heldDuration : av_rescale_q(1, av_inv_q(kNominalRate), stream->time_base);
    return av_interleaved_write_frame(format, held) >= 0;
  }

  bool fill(const std::uint8_t* rgba, int width, int height) {
    // Scales from the given size to the movie's size; the context is reused while the input size
    // stays the same.
    toYuv = sws_getCachedContext(toYuv, width, height, AV_PIX_FMT_RGBA, codec->width, codec->height, codec->pix_fmt,
                                 SWS_BICUBIC, nullptr, nullptr, nullptr);
    // The encoder may still reference the previous picture's buffers, so the frame is made
    // writable before it is overwritten.
    if (!toYuv || !source.fit(width, height) || av_frame_make_writable(frame) < 0) return false;
    // The copy goes into a padded frame because swscale reads past the end of each row.
    source.copyFrom(rgba);
    return sws_scale(toYuv, source.frame().data, source.frame().linesize, 0, height, frame->data, frame->linesize) > 0;
  }

  // Converts sound (none drains the converter) into the FIFO.
  bool gather(const float* samples, int frames) {
    // An upper bound that includes samples buffered inside the resampler; with zero frames it
    // covers what a drain can release.
    const int room = swr_get_out_samples(toPlanar, frames);
    if (room < 0) return false;
    std::vector<std::vector<float>> planes(soundChannels, std::vector<float>(static_cast<std::size_t>(room)));
    std::vector<std::uint8_t*> out;
    for (auto& plane : planes) out.push_back(reinterpret_cast<std::uint8_t*>(plane.data()));
    const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
    // A null input drains the resampler's buffered samples.
    const int converted = swr_convert(toPlanar, out.data(), room, samples ? &in : nullptr, frames);
    if (converted < 0) return false;
    // A short FIFO write counts as a failure.
    return av_audio_fifo_write(fifo, reinterpret_cast<void**>(out.data()), converted) == converted;
  }

  // Encodes the FIFO's sound in whole frames; with `all`, the short rest too.
  bool encodeGathered(bool all) {
    // With a frame size of 1024 and 2500 samples waiting, two frames go out and 452 samples stay;
    // with all set, a third frame of 452 follows.
    while (av_audio_fifo_size(fifo) >= sound->frame_size || (all && av_audio_fifo_size(fifo) > 0)) {
      const int count = std::min(av_audio_fifo_size(fifo), sound->frame_size);
      if (av_frame_make_writable(soundFrame) < 0) return false;
      soundFrame->nb_samples = count;
      if (av_audio_fifo_read(fifo, reinterpret_cast<void**>(soundFrame->data), count) != count) return false;
      // Sound stamps follow one another by sample count, whatever times later stretches were
      // given.
      soundFrame->pts = soundStart + soundSamples;
      soundSamples += count;
      if (!encodeSound(soundFrame)) return false;
    }
    return true;
  }

  // Sends sound (or the end, for none) and writes every packet the encoder has ready.
  bool encodeSound(const AVFrame* samples) {
    if (avcodec_send_frame(sound, samples) < 0) return false;
    while (true) {
      const int received = avcodec_receive_packet(sound, packet);
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return false;
      av_packet_rescale_ts(packet, sound->time_base, soundStream->time_base);
      packet->stream_index = soundStream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  // Drains the resampler, encodes the short rest, then flushes the AAC encoder; a writer without
  // sound has nothing to do here.
  bool finishSound() { return !sound || (gather(nullptr, 0) && encodeGathered(true) && encodeSound(nullptr)); }
};

std::unique_ptr<FfmpegMovieEncoder> FfmpegMovieEncoder::create(const std::string& path,
                                                               const MovieEncoderSettings& settings) {
  ffmpeg::quietenLog();
  auto impl = std::make_unique<Impl>();
  if (!impl->open(path, settings)) return nullptr;
  return std::unique_ptr<FfmpegMovieEncoder>(new FfmpegMovieEncoder(std::move(impl)));
}

FfmpegMovieEncoder::FfmpegMovieEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FfmpegMovieEncoder::~FfmpegMovieEncoder() = default;

bool FfmpegMovieEncoder::write(const std::uint8_t* rgba, int width, int height, double time) {
  // The picture is scaled before stamping, so a failed fill leaves lastStamp unchanged.
  if (impl_->finished || width <= 0 || height <= 0 || !impl_->fill(rgba, width, height)) return false;
  // Pictures closer than one tick apart still need stamps that rise.
  const auto stamp = std::max<std::int64_t>(std::llround(time / av_q2d(kTimeBase)), impl_->lastStamp + 1);
  // lastStamp and the frame's pts are set together, so the next picture is compared against the
  // stamp actually used.
  impl_->frame->pts = impl_->lastStamp = stamp;
  return impl_->encode(impl_->frame);
}

bool FfmpegMovieEncoder::writeSound(const float* samples, int frames, double time) {
  if (impl_->finished || !impl_->sound || !samples || frames <= 0) return false;
  // Only the first call's time counts; a negative time becomes 0, and 1.5 s at 48000 Hz gives
  // 72000.
  if (impl_->soundStart < 0)
    impl_->soundStart = std::max<std::int64_t>(0, std::llround(time * impl_->sound->sample_rate));
  return impl_->gather(samples, frames) && impl_->encodeGathered(false);
}

bool FfmpegMovieEncoder::finish() {
  if (impl_->finished) return false;
  impl_->finished = true;
  // Pictures are flushed and the held packet written before the sound; the chain stops at the
  // first failure.
  const bool flushed = impl_->encode(nullptr) && (!impl_->held->data || impl_->writeHeld()) && impl_->finishSound();
  // The trailer is written even when flushing failed.
  const bool closed = av_write_trailer(impl_->format) >= 0;
  // Closing is skipped after a failure, and the destructor then closes the file.
  return flushed && closed && avio_closep(&impl_->format->pb) >= 0;
}

}  // namespace kit
