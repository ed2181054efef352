#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/avutil.h>
}

namespace kit::ffmpeg {

// A stream's stamp in seconds; 0 for a stamp the container left out.
inline double secondsOf(std::int64_t stamp, AVRational timeBase) {
  return stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * av_q2d(timeBase);
}

}  // namespace kit::ffmpeg
