#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MovieFrame.h"
#include "platform/ui/View.h"

namespace kit {

class ImageView;
class MovieReader;
class Timer;

// Plays a movie file's pictures in its bounds (aspect-fit unless told otherwise), each at its time on the main
// loop's clock, so a test's manual clock drives it. Main thread only. At the end the last picture stays.
class MoviePlayerView : public View {
 public:
  explicit MoviePlayerView(const Rect& frame = {});
  ~MoviePlayerView() override;

  std::string kind() const override { return "MoviePlayerView"; }
  // "playing", "stopped" and the movie's file name.
  std::string describe() const override;

  // A new movie stops the one playing.
  void setContentPath(std::string path);
  const std::string& contentPath() const { return contentPath_; }
  ContentMode scalingMode() const;
  void setScalingMode(ContentMode mode);

  // From the start; a movie that cannot be read shows nothing and does not play (with a log line).
  void play();
  // Stops at the picture shown.
  void stop();
  bool isPlaying() const { return static_cast<bool>(reader_); }
  // The picture on show, if any.
  const std::shared_ptr<Image>& currentPicture() const;
  // How many seconds of the movie have been shown.
  double currentPlaybackTime() const { return shownTime_; }

 private:
  void showDueFrames();
  void scheduleNext();

  std::shared_ptr<ImageView> picture_;
  std::string contentPath_;
  std::unique_ptr<MovieReader> reader_;
  std::optional<MovieFrame> next_;
  std::shared_ptr<Timer> timer_;
  double startedAt_ = 0;
  double shownTime_ = 0;
};

}  // namespace kit
