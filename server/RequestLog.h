#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "server/RecordedRequest.h"

namespace shop::server {

// Every request the server read, in arrival order; shared between the serving threads and the test.
class RequestLog {
 public:
  void add(RecordedRequest request);
  std::vector<RecordedRequest> all() const;
  std::vector<RecordedRequest> to(std::string_view path) const;
  bool waitFor(std::size_t count, std::chrono::milliseconds timeout) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace shop::server
