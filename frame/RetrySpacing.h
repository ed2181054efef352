#pragma once

#include <set>
#include <string>

namespace shop {

// Spaces out the tries of a store that keeps refusing, on the app's clock: after a refusal the next try waits a
// second, and each further refusal doubles the wait, up to a minute; a store that takes something is tried freely
// again. Each cause of refusal is told once until then.
class RetrySpacing {
 public:
  static constexpr double kFirstWait = 1.0;
  static constexpr double kLongestWait = 60.0;

  bool mayTry() const;
  // Notes a refusal; true when its cause has not been told since the store last took something.
  bool refused(const std::string& cause);
  void took();

 private:
  double nextTry_ = 0;
  double wait_ = 0;
  std::set<std::string> told_;
};

}  // namespace shop
