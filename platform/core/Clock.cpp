/*
 * Keeps the process's clock in a ProcessWide slot that makes a SystemClock on first use and swaps
 * in whatever clock setCurrent installs.
 */
#include "platform/core/Clock.h"

#include <cmath>

#include "platform/core/ProcessWide.h"
#include "platform/core/SystemClock.h"

namespace kit {

namespace {
using Installed = ProcessWide<Clock, SystemClock>;
}  // namespace

std::int64_t Clock::unixSeconds() const {
  // Floor rounds toward the past, so -1.5 becomes -2; a plain cast would give -1.
  return static_cast<std::int64_t>(std::floor(unixTime()));
}

std::shared_ptr<Clock> Clock::current() {
  return Installed::get();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
  Installed::set(std::move(clock));
}

}  // namespace kit
