#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Target-action pairs: a target is the identity of its owner plus an action name, so adding the same pair
// twice keeps one and the action fires once.
template <class Sender>
class TargetActions {
 public:
  using Action = std::function<void(Sender&)>;

  void add(const void* owner, std::string action, Action run) {
    if (std::ranges::any_of(entries_, [&](const Entry& e) { return e.owner == owner && e.action == action; })) return;
    entries_.push_back({owner, std::move(action), std::move(run)});
  }
  // An empty action name removes every action of the owner.
  void remove(const void* owner, const std::string& action = {}) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && (action.empty() || e.action == action); });
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // Runs on a copy, so an action may add or remove targets.
  void send(Sender& sender) const {
    auto entries = entries_;
    for (const auto& entry : entries) entry.run(sender);
  }

 private:
  struct Entry {
    const void* owner;
    std::string action;
    Action run;
  };
  std::vector<Entry> entries_;
};

}  // namespace kit
