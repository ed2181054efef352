/*
 * Sets FFmpeg's log level to errors once; the static's initialiser runs a single time, even across
 * threads.
 */
#include "platform/media/ffmpeg/FfmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

namespace kit::ffmpeg {

void quietenLog() {
  static const bool done = [] {
    av_log_set_level(AV_LOG_ERROR);
    return true;
  }();
  (void)done;
}

}  // namespace kit::ffmpeg
