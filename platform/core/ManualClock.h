#pragma once

#include <atomic>

#include "platform/core/Clock.h"

namespace kit {

// A clock that moves only when told: tests drive timers and dates with it.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double unixTime = 1'700'000'000.0) : unix_(unixTime) {}

  double unixTime() const override { return unix_.load(); }
  double monotonic() const override { return monotonic_.load(); }
  bool isManual() const override { return true; }

  void setUnixTime(double unixTime) { unix_.store(unixTime); }
  // Moves both the date and the monotonic time.
  void advanceBy(double seconds);

 private:
  std::atomic<double> unix_;
  std::atomic<double> monotonic_{0.0};
};

}  // namespace kit
