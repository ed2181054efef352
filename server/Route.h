#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/Hold.h"
#include "server/PathPattern.h"
#include "server/RecordedRequest.h"
#include "server/Reply.h"

namespace shop::server {

class RouteTable;

using Handler = std::function<Reply(const RecordedRequest&)>;
using RequestPredicate = std::function<bool(const RecordedRequest&)>;
// Also gets the text each "*" of a pattern route stood for.
using MatchHandler = std::function<Reply(const RecordedRequest&, const std::vector<std::string>&)>;

// Builds one route: narrow it with where*, then give it its answer. The newest matching route answers.
class Route {
 public:
  Route(RouteTable& table, std::string method, std::string path);
  Route(RouteTable& table, std::string method, PathPattern pattern);

  Route& whereQuery(std::string key, std::string value);
  Route& whereForm(std::string key, std::string value);
  Route& where(RequestPredicate predicate);

  void reply(Reply reply);
  // One reply per request in turn; the last one then repeats.
  void replies(std::vector<Reply> replies);
  // Called for each request, one call at a time across the server.
  void handle(Handler handler);
  // As handle, with the captures of a pattern route (none for an exact path).
  void handleMatch(MatchHandler handler);
  // Replies once the returned hold is released.
  Hold hold(Reply reply);
  void drop();

 private:
  RouteTable* table_;
  std::string method_;
  std::string path_;
  std::optional<PathPattern> pattern_;
  std::vector<RequestPredicate> predicates_;
};

}  // namespace shop::server
