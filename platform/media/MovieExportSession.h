#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace kit {

// Re-encodes a movie file into a QuickTime movie at a preset's size and quality, on a thread of its own: the
// pictures, and the sound as AAC when the movie has some. An export that does not complete leaves no file behind.
class MovieExportSession : public std::enable_shared_from_this<MovieExportSession> {
 public:
  enum class Preset {
    Size640x480,    // within 640 x 480
    MediumQuality,  // within 480 x 360, at a lower bit rate
  };
  enum class Status { Waiting, Exporting, Completed, Failed, Cancelled };
  using Completion = std::function<void()>;

  static std::shared_ptr<MovieExportSession> create(std::string inputPath, Preset preset);
  MovieExportSession(std::string inputPath, Preset preset);

  const std::string& inputPath() const { return inputPath_; }
  Preset preset() const { return preset_; }
  const std::string& outputPath() const { return outputPath_; }
  void setOutputPath(std::string path) { outputPath_ = std::move(path); }

  // Starts once; the completion runs on the export's thread when it completed, failed or was cancelled. An
  // existing file at the output path fails it.
  void exportAsynchronously(Completion completion);
  // From any thread: the export stops at its next picture and ends cancelled.
  void cancelExport() { cancelled_ = true; }

  Status status() const { return status_; }
  // Why it failed; empty otherwise.
  std::string error() const;

  // The size a movie of width x height pixels takes in a box: scaled down to fit, never up, in even pixels.
  static std::pair<int, int> fittedSize(int width, int height, int boxWidth, int boxHeight);

 private:
  void run();
  // The failure text, or empty when every picture was written.
  std::string reencode();
  void end(Status status, std::string error);

  std::string inputPath_;
  Preset preset_;
  std::string outputPath_;
  std::atomic<Status> status_ = Status::Waiting;
  std::atomic<bool> cancelled_ = false;
  mutable std::mutex mutex_;
  std::string error_;
};

}  // namespace kit
