/*
 * Writes small test movies through kit::MovieWriter, each picture one solid colour in turn, with
 * an optional sine tone, and tests pixels decoded from them against those colours. Each picture's
 * sound covers exactly that picture's time span, so the tone runs on unbroken across pictures.
 */
#include "tests/support/TinyMovie.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/media/MovieWriter.h"

namespace shop::testing {

namespace {
// Slack allowed in each of red, green and blue by nearColour; alpha is not compared.
constexpr int kTolerance = 24;

// The tone's samples from `from` to `to` seconds.
kit::MovieSound toneBetween(const TinyTone& tone, double from, double to) {
  kit::MovieSound sound{tone.sampleRate, tone.channels, {}, from};
  // Both ends are rounded from the same times that the next chunk uses, so chunks meet with no gap
  // or overlap. At 44100 Hz and 10 pictures a second, picture 0 gets samples 0 to 4409 and picture
  // 1 starts at 4410.
  const auto first = std::lround(from * tone.sampleRate);
  const auto end = std::lround(to * tone.sampleRate);
  for (auto i = first; i < end; ++i) {
    const double time = static_cast<double>(i) / tone.sampleRate;
    // Phase is measured from tone.from, so the wave starts at zero when the tone begins.
    const double value =
        time < tone.from ? 0 : tone.amplitude * std::sin(2 * std::numbers::pi * tone.frequency * (time - tone.from));
    // Samples are interleaved: each value is repeated once for each channel.
    sound.samples.insert(sound.samples.end(), tone.channels, static_cast<float>(value));
  }
  return sound;
}
}  // namespace

const std::vector<kit::Rgba>& tinyMovieColours() {
  static const std::vector<kit::Rgba> colours = {
      {220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}, {230, 230, 230, 255}};
  return colours;
}

bool writeTinyMovie(const std::filesystem::path& path, int width, int height, int pictures, double perSecond,
                    const std::optional<TinyTone>& tone) {
  auto writer = kit::MovieWriter::create(path.string(), {.width = width,
                                                         .height = height,
                                                         .bitRate = 400'000,
                                                         .soundRate = tone ? tone->sampleRate : 0,
                                                         .soundChannels = tone ? tone->channels : 0});
  if (!writer) return false;
  const auto& colours = tinyMovieColours();
  for (int i = 0; i < pictures; ++i) {
    const auto picture = kit::Image::filled(width, height, colours[i % colours.size()]);
    // Picture i is stamped at i / perSecond seconds, so the fourth picture is at 0.3 s at 10 a
    // second. The first step that fails ends writing with false.
    if (!writer->write(*picture, i / perSecond)) return false;
    if (tone && !writer->writeSound(toneBetween(*tone, i / perSecond, (i + 1) / perSecond))) return false;
  }
  return writer->finish();
}

bool nearColour(kit::Rgba pixel, kit::Rgba colour) {
  return std::abs(pixel.r - colour.r) <= kTolerance && std::abs(pixel.g - colour.g) <= kTolerance &&
         std::abs(pixel.b - colour.b) <= kTolerance;
}

}  // namespace shop::testing
