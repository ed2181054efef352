#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace shop::testing {

// Takes every descriptor this process may still open, as a process holding too many files finds itself: the next
// open fails with "Too many open files". The limit is lowered first so that few are taken; both come back when this
// goes.
class DescriptorsRunOut {
 public:
  DescriptorsRunOut() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd = ::dup(STDERR_FILENO); fd >= 0; fd = ::dup(STDERR_FILENO)) taken_.push_back(fd);
  }
  ~DescriptorsRunOut() {
    for (const int fd : taken_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  DescriptorsRunOut(const DescriptorsRunOut&) = delete;
  DescriptorsRunOut& operator=(const DescriptorsRunOut&) = delete;

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

}  // namespace shop::testing
