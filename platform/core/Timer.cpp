/*
 * Invalidating a timer also drops its action, releasing whatever it captured.
 */
#include "platform/core/Timer.h"

namespace kit {

void Timer::invalidate() {
  valid_ = false;
  action_ = nullptr;
}

}  // namespace kit
