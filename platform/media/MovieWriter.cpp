/*
 * Wraps one encoder from the shared codecs and keeps the settings it was made with, so sound in
 * another format is turned away before it reaches the encoder. Pictures, sound and finish pass
 * straight through to that encoder, and finish has to come last for the file to play.
 */
#include "platform/media/MovieWriter.h"

#include "platform/media/MovieCodecs.h"

namespace kit {

struct MovieWriter::Impl {
  std::unique_ptr<MovieEncoder> encoder;
  Settings settings;
};

std::unique_ptr<MovieWriter> MovieWriter::create(const std::string& path, const Settings& settings) {
  MovieCodecs* codecs = MovieCodecs::shared();
  auto encoder = codecs ? codecs->createEncoder(path, settings) : nullptr;
  if (!encoder) return nullptr;
  return std::unique_ptr<MovieWriter>(new MovieWriter(std::make_unique<Impl>(Impl{std::move(encoder), settings})));
}

MovieWriter::MovieWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MovieWriter::~MovieWriter() = default;

bool MovieWriter::write(const Image& picture, double time) {
  return !picture.empty() && impl_->encoder->write(picture.rgba().data(), picture.width(), picture.height(), time);
}

bool MovieWriter::writeSound(const MovieSound& sound) {
  const auto& settings = impl_->settings;
  // No resampling happens at this level: a 44100 Hz stretch given to a writer made for 48000 Hz
  // returns false.
  if (sound.sampleRate != settings.soundRate || sound.channels != settings.soundChannels) return false;
  // An empty stretch counts as written and never reaches the encoder, which refuses zero frames.
  return sound.frames() == 0 || impl_->encoder->writeSound(sound.samples.data(), sound.frames(), sound.time);
}

bool MovieWriter::finish() {
  return impl_->encoder->finish();
}

}  // namespace kit
