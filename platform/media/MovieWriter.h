#pragma once

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/media/MovieEncoder.h"
#include "platform/media/MovieSound.h"

namespace kit {

// Encodes pictures into a QuickTime movie (H.264, or MPEG-4 part 2 where FFmpeg has no H.264 encoder), scaled to
// the size it was made with, and sound into AAC when it was made with a sound rate and channels. A movie left
// unfinished is no playable file.
class MovieWriter {
 public:
  using Settings = MovieEncoderSettings;

  // None when the encoder or the file cannot be opened.
  static std::unique_ptr<MovieWriter> create(const std::string& path, const Settings& settings);
  ~MovieWriter();
  MovieWriter(const MovieWriter&) = delete;
  MovieWriter& operator=(const MovieWriter&) = delete;

  // A picture shown from `time` seconds on; times must rise. False when encoding or writing failed.
  bool write(const Image& picture, double time);
  // Sound at the rate and channels the writer was made with; the first stretch's time is where the sound starts,
  // each later stretch follows on. False for a silent writer, another format, or when encoding or writing failed.
  bool writeSound(const MovieSound& sound);
  // Flushes the encoder and closes the file.
  bool finish();

 private:
  struct Impl;
  explicit MovieWriter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
