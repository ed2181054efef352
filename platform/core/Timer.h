#pragma once

#include <functional>

namespace kit {

class RunLoop;

// A one-shot or repeating timer on a run loop. Made by RunLoop::scheduleTimer; used on the main thread only.
class Timer {
 public:
  using Action = std::function<void(Timer&)>;

  Timer(double interval, bool repeats, Action action)
      : interval_(interval), repeats_(repeats), action_(std::move(action)) {}

  void invalidate();
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  // Monotonic time of the next firing.
  double fireTime() const { return fireTime_; }

 private:
  friend class RunLoop;

  double interval_;
  bool repeats_;
  Action action_;
  bool valid_ = true;
  bool realTime_ = false;  // measured on the steady clock whatever the loop's clock is
  double fireTime_ = 0;
};

}  // namespace kit
