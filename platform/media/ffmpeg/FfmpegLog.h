#pragma once

namespace kit::ffmpeg {

// FFmpeg's own log speaks only of errors; the media classes report what failed through their answers.
void quietenLog();

}  // namespace kit::ffmpeg
