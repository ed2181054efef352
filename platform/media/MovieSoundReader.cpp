/*
 * Forwards to the codec module's sound decoder. open() gives none when the module cannot be loaded
 * or the file has no readable sound, and callers take that as a silent movie.
 */
#include "platform/media/MovieSoundReader.h"

#include "platform/media/MovieCodecs.h"

namespace kit {

std::unique_ptr<MovieSoundReader> MovieSoundReader::open(const std::string& path) {
  MovieCodecs* codecs = MovieCodecs::shared();
  auto decoder = codecs ? codecs->openSoundDecoder(path) : nullptr;
  if (!decoder) return nullptr;
  return std::unique_ptr<MovieSoundReader>(new MovieSoundReader(std::move(decoder)));
}

MovieSoundReader::MovieSoundReader(std::unique_ptr<MovieSoundDecoder> decoder) : decoder_(std::move(decoder)) {}
MovieSoundReader::~MovieSoundReader() = default;

int MovieSoundReader::sampleRate() const {
  return decoder_->sampleRate();
}

int MovieSoundReader::channels() const {
  return decoder_->channels();
}

std::optional<MovieSound> MovieSoundReader::nextSound() {
  return decoder_->nextSound();
}

}  // namespace kit
