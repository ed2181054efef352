/*
 * Keeps routes in insertion order and answers a request with the newest entry whose method, path
 * or pattern, and every predicate match. Only the scan holds the table lock; the chosen handler
 * then runs under a separate lock.
 */
#include "server/RouteTable.h"

#include <algorithm>
#include <ranges>

namespace shop::server {

void RouteTable::add(RouteEntry entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::optional<Reply> RouteTable::answer(const RecordedRequest& request) {
  auto handler = match(request);
  if (!handler) return std::nullopt;
  // A handler may add routes, so it runs outside the table's own lock.
  std::lock_guard lock(handlerMutex_);
  return (*handler)(request);
}

std::optional<Handler> RouteTable::match(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  // Scanning from the back lets a later add override an earlier route for the same request.
  for (const auto& entry : entries_ | std::views::reverse) {
    if (entry.method != request.method) continue;
    if (entry.pattern ? !entry.pattern->matches(request.path) : entry.path != request.path) continue;
    if (std::ranges::all_of(entry.predicates, [&](const auto& holds) { return holds(request); })) {
      return entry.handler;
    }
  }
  return std::nullopt;
}

}  // namespace shop::server
