/*
 * One mutex guards the request list; add wakes waitFor through the condition variable.
 */
#include "server/RequestLog.h"

#include <algorithm>
#include <iterator>

namespace shop::server {

void RequestLog::add(RecordedRequest request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  added_.notify_all();
}

std::vector<RecordedRequest> RequestLog::all() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> RequestLog::to(std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> found;
  // Compares the path field only, so the query plays no part.
  std::ranges::copy_if(requests_, std::back_inserter(found), [&](const auto& request) { return request.path == path; });
  return found;
}

bool RequestLog::waitFor(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts every request held, not only new ones, so after clear it counts from zero again.
  return added_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace shop::server
