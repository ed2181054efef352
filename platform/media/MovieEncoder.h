#pragma once

#include <cstdint>

namespace kit {

// What a movie is encoded to. Without a sound rate and channels the movie is silent.
struct MovieEncoderSettings {
  int width = 0;   // even
  int height = 0;  // even
  long bitRate = 0;
  int soundRate = 0;      // samples a second of the sound handed in
  int soundChannels = 0;  // 1 or 2
};

// Encodes pictures, and sound when it was made with some, into one movie file, from the movie codecs' module.
class MovieEncoder {
 public:
  virtual ~MovieEncoder() = default;
  // An RGBA picture (rows packed) shown from `time` seconds on; false when encoding or writing failed.
  virtual bool write(const std::uint8_t* rgba, int width, int height, double time) = 0;
  // `frames` instants of float sound at the settings' rate, the channels of each side by side. The first stretch
  // starts at `time` seconds; each later one follows on from the one before. False for a silent movie or when
  // encoding or writing failed.
  virtual bool writeSound(const float* samples, int frames, double time) = 0;
  // Flushes the encoders and closes the file; once only.
  virtual bool finish() = 0;
};

}  // namespace kit
