/*
 * Re-encodes a movie on a detached thread that exportAsynchronously starts at most once. run()
 * checks the output path and calls reencode(), which reads pictures through MovieReader and sound
 * through MovieSoundReader and writes both through a MovieWriter sized by the preset. end()
 * records the outcome: the error text under the mutex, then the atomic status. A cancel or a
 * failure removes the partial output file.
 */
#include "platform/media/MovieExportSession.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/media/MovieReader.h"
#include "platform/media/MovieSoundReader.h"
#include "platform/media/MovieWriter.h"

namespace kit {

namespace {

struct PresetLook {
  int boxWidth;
  int boxHeight;
  long bitRate;
};

// The fallback after the switch covers a value outside the enum and gives the 640 x 480 look.
PresetLook lookOf(MovieExportSession::Preset preset) {
  switch (preset) {
    case MovieExportSession::Preset::Size640x480:
      return {640, 480, 1'500'000};
    case MovieExportSession::Preset::MediumQuality:
      return {480, 360, 700'000};
  }
  return {640, 480, 1'500'000};
}

// Truncates, then rounds down to even, never below 2: 481.7 gives 480, and 1.2 gives 2.
int evenAtLeastTwo(double length) {
  return std::max(2, static_cast<int>(length) / 2 * 2);
}

}  // namespace

std::shared_ptr<MovieExportSession> MovieExportSession::create(std::string inputPath, Preset preset) {
  return std::make_shared<MovieExportSession>(std::move(inputPath), preset);
}

MovieExportSession::MovieExportSession(std::string inputPath, Preset preset)
    : inputPath_(std::move(inputPath)), preset_(preset) {}

std::pair<int, int> MovieExportSession::fittedSize(int width, int height, int boxWidth, int boxHeight) {
  // The scale never exceeds 1, so a movie is only shrunk: 1920 x 1080 in a 640 x 480 box takes
  // min(1, 0.333, 0.444), which gives 640 x 360.
  const double scale = std::min({1.0, static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height});
  return {evenAtLeastTwo(width * scale), evenAtLeastTwo(height * scale)};
}

void MovieExportSession::exportAsynchronously(Completion completion) {
  Status waiting = Status::Waiting;
  // Only the call that finds Waiting starts the thread; any later call, even after the export
  // ends, does nothing.
  if (!status_.compare_exchange_strong(waiting, Status::Exporting)) return;
  // The thread holds the session, so it lives until run() and the completion finish, even if every
  // caller lets go of it.
  std::thread([self = shared_from_this(), completion = std::move(completion)] {
    self->run();
    if (completion) completion();
  }).detach();
}

std::string MovieExportSession::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void MovieExportSession::run() {
  std::error_code ignored;
  if (outputPath_.empty()) return end(Status::Failed, "no output path");
  // The output must not already exist, so the removal below only ever deletes a file this export
  // made.
  if (std::filesystem::exists(outputPath_, ignored)) return end(Status::Failed, "the output file exists");
  auto failure = reencode();
  // A cancel noticed only after the last picture still removes the finished file and ends
  // cancelled.
  if (cancelled_ || !failure.empty()) std::filesystem::remove(outputPath_, ignored);
  if (cancelled_) return end(Status::Cancelled, "");
  if (!failure.empty()) return end(Status::Failed, std::move(failure));
  end(Status::Completed, "");
}

std::string MovieExportSession::reencode() {
  auto reader = MovieReader::open(inputPath_);
  if (!reader) return "the movie cannot be read";
  auto sound = MovieSoundReader::open(inputPath_);
  const auto look = lookOf(preset_);
  const auto [width, height] = fittedSize(reader->width(), reader->height(), look.boxWidth, look.boxHeight);
  // With no sound reader, the rate and channels are 0 and the movie is written silent.
  auto writer = MovieWriter::create(outputPath_, {.width = width,
                                                  .height = height,
                                                  .bitRate = look.bitRate,
                                                  .soundRate = sound ? sound->sampleRate() : 0,
                                                  .soundChannels = sound ? sound->channels() : 0});
  if (!writer) return "the output movie cannot be made";
  // One stretch of sound is read ahead; writeSoundUntil writes every stretch that starts before
  // the given time.
  auto heard = sound ? sound->nextSound() : std::nullopt;
  // The sound due before each picture goes in first, so the file's streams stay interleaved as they are written.
  const auto writeSoundUntil = [&](double time) {
    for (; heard && heard->time < time; heard = sound->nextSound())
      if (!writer->writeSound(*heard)) return false;
    return true;
  };
  bool any = false;
  while (auto frame = reader->nextFrame()) {
    // Returns no failure text; run() tells a cancel apart through cancelled_.
    if (cancelled_) return "";
    if (!writeSoundUntil(frame->time)) return "the sound could not be encoded";
    if (!writer->write(*frame->image, frame->time)) return "a picture could not be encoded";
    any = true;
  }
  if (!any) return "the movie holds no picture";
  // Infinity writes all the sound left after the last picture.
  if (!writeSoundUntil(std::numeric_limits<double>::infinity())) return "the sound could not be encoded";
  return writer->finish() ? "" : "the output movie could not be finished";
}

// The error is set before the status, so a thread that sees the final status reads the matching
// error.
void MovieExportSession::end(Status status, std::string error) {
  {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
  }
  status_ = status;
}

}  // namespace kit
