#include "platform/media/MovieWriter.h"

#include "platform/media/MovieCodecs.h"

namespace kit {

struct MovieWriter::Impl {
  std::unique_ptr<MovieEncoder> encoder;
};

std::unique_ptr<MovieWriter> MovieWriter::create(const std::string& path, const Settings& settings) {
  MovieCodecs* codecs = MovieCodecs::shared();
  auto encoder = codecs ? codecs->createEncoder(path, settings.width, settings.height, settings.bitRate) : nullptr;
  if (!encoder) return nullptr;
  return std::unique_ptr<MovieWriter>(new MovieWriter(std::make_unique<Impl>(Impl{std::move(encoder)})));
}

MovieWriter::MovieWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MovieWriter::~MovieWriter() = default;

bool MovieWriter::write(const Image& picture, double time) {
  return !picture.empty() && impl_->encoder->write(picture.rgba().data(), picture.width(), picture.height(), time);
}

bool MovieWriter::finish() {
  return impl_->encoder->finish();
}

}  // namespace kit
