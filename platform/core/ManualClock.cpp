#include "platform/core/ManualClock.h"

namespace kit {

// advanceBy never moves time back: a zero or negative step does nothing.
void ManualClock::advanceBy(double seconds) {
  if (seconds <= 0) return;
  unix_.store(unix_.load() + seconds);
  monotonic_.store(monotonic_.load() + seconds);
}

}  // namespace kit
