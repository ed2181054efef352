#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/PathPattern.h"
#include "server/RecordedRequest.h"
#include "server/Reply.h"
#include "server/Route.h"

namespace shop::server {

struct RouteEntry {
  std::string method;
  std::string path;
  std::optional<PathPattern> pattern;  // when set, matched in place of the exact path
  std::vector<RequestPredicate> predicates;
  Handler handler;
};

// The routes of one server, safe to change while it serves.
class RouteTable {
 public:
  void add(RouteEntry entry);
  // The reply of the newest matching route; nullopt when none matches. Handlers run one at a time.
  std::optional<Reply> answer(const RecordedRequest& request);

 private:
  std::optional<Handler> match(const RecordedRequest& request);

  std::mutex mutex_;
  std::mutex handlerMutex_;
  std::vector<RouteEntry> entries_;
};

}  // namespace shop::server
