/*
 * A gate whose copies share one State: server threads block in wait until release, and each
 * arrival is counted and announced so a test can wait for a number of held requests.
 */
#include "server/Hold.h"

#include <condition_variable>
#include <mutex>

namespace shop::server {

struct Hold::State {
  std::mutex mutex;
  std::condition_variable_any changed;
  bool released = false;
  std::size_t arrived = 0;
};

Hold::Hold() : state_(std::make_shared<State>()) {}

void Hold::release() {
  {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
  }
  state_->changed.notify_all();
}

bool Hold::released() const {
  std::lock_guard lock(state_->mutex);
  return state_->released;
}

bool Hold::waitUntilHeld(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, timeout, [&] { return state_->arrived >= count; });
}

bool Hold::wait(std::stop_token stop) const {
  std::unique_lock lock(state_->mutex);
  ++state_->arrived;
  state_->changed.notify_all();
  // Returns the predicate's value, so false means the stop came before the release.
  return state_->changed.wait(lock, stop, [&] { return state_->released; });
}

}  // namespace shop::server
