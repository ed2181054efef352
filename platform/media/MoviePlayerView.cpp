/*
 * Plays a movie by keeping one decoded frame ahead in next_ and mapping movie time to the main
 * loop's clock through startedAt_. showDueFrames shows every frame that is due and arms a timer
 * for the next one. stop() drops the timer, the reader and the pending frame, but leaves the last
 * picture shown.
 */
#include "platform/media/MoviePlayerView.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/ImageView.h"

namespace kit {

namespace {
// Pictures due within this much of the clock show together, so rounding never waits a turn for nothing.
constexpr double kSlack = 1e-6;

double now() {
  return RunLoop::main()->clock()->monotonic();
}
}  // namespace

MoviePlayerView::MoviePlayerView(const Rect& frame)
    : View(frame), picture_(std::make_shared<ImageView>(Rect{0, 0, frame.width(), frame.height()})) {
  setBackgroundColor(Color::black());
  setClipsToBounds(true);
  picture_->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
  picture_->setContentMode(ContentMode::AspectFit);
  addSubview(picture_);
}

MoviePlayerView::~MoviePlayerView() {
  if (timer_) timer_->invalidate();
}

std::string MoviePlayerView::describe() const {
  const auto name = std::filesystem::path(contentPath_).filename().string();
  return std::string(isPlaying() ? "playing" : "stopped") + (name.empty() ? "" : " " + name);
}

void MoviePlayerView::setContentPath(std::string path) {
  stop();
  contentPath_ = std::move(path);
}

ContentMode MoviePlayerView::scalingMode() const {
  return picture_->contentMode();
}

void MoviePlayerView::setScalingMode(ContentMode mode) {
  picture_->setContentMode(mode);
}

const std::shared_ptr<Image>& MoviePlayerView::currentPicture() const {
  return picture_->image();
}

void MoviePlayerView::play() {
  stop();
  // The picture is cleared first, so a movie that fails to open shows nothing.
  picture_->setImage(nullptr);
  shownTime_ = 0;
  reader_ = MovieReader::open(contentPath_);
  if (reader_) next_ = reader_->nextFrame();
  if (!next_) {
    reader_.reset();
    Log::warning("the movie player has no movie it can play");
    return;
  }
  // This makes the first frame due at once: with a first frame at 0.5 s and the clock at 10,
  // startedAt_ is 9.5 and elapsed is 0.5.
  startedAt_ = now() - next_->time;
  showDueFrames();
}

void MoviePlayerView::stop() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  reader_.reset();
  next_.reset();
}

void MoviePlayerView::showDueFrames() {
  const double elapsed = now() - startedAt_;
  // When playback falls behind, every overdue frame is set in turn, so only the latest one stays
  // on screen.
  while (next_ && next_->time <= elapsed + kSlack) {
    picture_->setImage(std::move(next_->image));
    shownTime_ = next_->time;
    next_ = reader_->nextFrame();
  }
  // At the end, stop() clears reader_, so isPlaying() turns false.
  if (!next_) return stop();
  scheduleNext();
}

void MoviePlayerView::scheduleNext() {
  const double delay = next_->time - (now() - startedAt_);
  // The timer holds the view only weakly, so a firing after the view is gone does nothing.
  timer_ = RunLoop::main()->after(delay, [weak = weak_from_this()] {
    if (auto self = std::static_pointer_cast<MoviePlayerView>(weak.lock())) self->showDueFrames();
  });
}

}  // namespace kit
