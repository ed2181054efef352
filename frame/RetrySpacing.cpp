/*
 * refused() grows the wait and sets nextTry_ on the monotonic clock, mayTry() compares the clock
 * with it, and took() resets both and forgets the told causes.
 */
#include "frame/RetrySpacing.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace shop {

bool RetrySpacing::mayTry() const {
  return kit::Clock::current()->monotonic() >= nextTry_;
}

bool RetrySpacing::refused(const std::string& cause) {
  // Successive waits run 1, 2, 4, 8, 16, 32, then 60 seconds from then on.
  wait_ = wait_ == 0 ? kFirstWait : std::min(wait_ * 2, kLongestWait);
  nextTry_ = kit::Clock::current()->monotonic() + wait_;
  return told_.insert(cause).second;
}

void RetrySpacing::took() {
  nextTry_ = 0;
  wait_ = 0;
  told_.clear();
}

}  // namespace shop
