#pragma once

#include <string>

namespace kit {

// What one stream of a movie file holds, as its container tells.
struct MovieStream {
  enum class Kind { Pictures, Sound };
  Kind kind = Kind::Pictures;
  std::string codec;  // FFmpeg's short name: "h264", "aac", ...
  int width = 0;
  int height = 0;
  int sampleRate = 0;
  int channels = 0;
  double start = 0;     // seconds
  double duration = 0;  // seconds; 0 when the container does not tell
};

}  // namespace kit
