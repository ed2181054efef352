#pragma once

#include <vector>

namespace kit {

// A stretch of a movie's sound: float samples in [-1, 1], the channels of each instant side by side, heard from
// `time` seconds on.
struct MovieSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;
  double time = 0;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace kit
