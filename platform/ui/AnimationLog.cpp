/*
 * Keeps the log in one function-local static State, so every call shares it from first use; ids
 * start at 1 and keep counting after clear(), so an id is never handed out twice.
 */
#include "platform/ui/AnimationLog.h"

#include <algorithm>

namespace kit {
namespace {

struct State {
  std::vector<AnimationLog::Request> requests;
  std::uint64_t next = 1;
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

const std::vector<AnimationLog::Request>& AnimationLog::requests() {
  return state().requests;
}

void AnimationLog::clear() {
  state().requests.clear();
}

std::uint64_t AnimationLog::record(double duration) {
  auto id = state().next++;
  state().requests.push_back({id, duration, false});
  return id;
}

void AnimationLog::markCompleted(std::uint64_t id) {
  auto& requests = state().requests;
  // Finds the first request with that id; an unknown id, such as one recorded before clear(),
  // changes nothing.
  auto found = std::ranges::find(requests, id, &Request::id);
  if (found != requests.end()) found->completed = true;
}

}  // namespace kit
