#include "platform/core/Clock.h"

#include <cmath>
#include <mutex>

#include "platform/core/SystemClock.h"

namespace kit {

namespace {
std::mutex currentMutex;
std::shared_ptr<Clock>& currentClock() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

std::int64_t Clock::unixSeconds() const {
  return static_cast<std::int64_t>(std::floor(unixTime()));
}

std::shared_ptr<Clock> Clock::current() {
  std::lock_guard lock(currentMutex);
  return currentClock();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(currentMutex);
  currentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace kit
