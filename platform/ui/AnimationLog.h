#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Every animation asked for in this process, oldest first, so tests can see what was animated and whether its
// completion has run.
class AnimationLog {
 public:
  struct Request {
    std::uint64_t id = 0;
    double duration = 0;
    bool completed = false;
  };

  static const std::vector<Request>& requests();
  static void clear();

  // Used by View::animate.
  static std::uint64_t record(double duration);
  static void markCompleted(std::uint64_t id);
};

}  // namespace kit
