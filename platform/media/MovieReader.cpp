/*
 * Wraps the codec module's picture decoder. open() gives none when the module or the file cannot
 * be opened, and each decoded picture becomes an Image carrying its time.
 */
#include "platform/media/MovieReader.h"

#include "platform/media/MovieCodecs.h"

namespace kit {

struct MovieReader::Impl {
  std::unique_ptr<MovieDecoder> decoder;
};

std::unique_ptr<MovieReader> MovieReader::open(const std::string& path) {
  MovieCodecs* codecs = MovieCodecs::shared();
  // A module that failed to load counts the same as an unreadable file.
  auto decoder = codecs ? codecs->openDecoder(path) : nullptr;
  if (!decoder) return nullptr;
  return std::unique_ptr<MovieReader>(new MovieReader(std::make_unique<Impl>(Impl{std::move(decoder)})));
}

MovieReader::MovieReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MovieReader::~MovieReader() = default;

int MovieReader::width() const {
  return impl_->decoder->width();
}

int MovieReader::height() const {
  return impl_->decoder->height();
}

std::optional<MovieFrame> MovieReader::nextFrame() {
  auto picture = impl_->decoder->nextPicture();
  if (!picture) return std::nullopt;
  return MovieFrame{std::make_shared<Image>(picture->width, picture->height, std::move(picture->rgba)), picture->time};
}

}  // namespace kit
