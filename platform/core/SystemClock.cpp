/*
 * Reads the wall clock and the steady clock as fractional seconds since each clock's own epoch;
 * only the steady one never jumps.
 */
#include "platform/core/SystemClock.h"

#include <chrono>

namespace kit {

double SystemClock::unixTime() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kit
