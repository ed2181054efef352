/*
 * Sleeps by waiting on a condition that never becomes true, so only the duration or a stop ends
 * the wait.
 */
#include "server/Pause.h"

#include <condition_variable>
#include <mutex>

namespace shop::server {

bool pauseFor(std::stop_token stop, std::chrono::milliseconds duration) {
  if (duration <= std::chrono::milliseconds::zero()) return !stop.stop_requested();
  std::mutex mutex;
  std::condition_variable_any never;
  std::unique_lock lock(mutex);
  never.wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace shop::server
