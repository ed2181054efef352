/*
 * Collects a route's method, path or pattern and predicates, then hands them with a handler to the
 * route table. Each answer method ends in handle, which copies the current settings into a new
 * table entry.
 */
#include "server/Route.h"

#include <memory>
#include <stdexcept>

#include "server/RouteTable.h"

namespace shop::server {

Route::Route(RouteTable& table, std::string method, std::string path)
    : table_(&table), method_(std::move(method)), path_(std::move(path)) {}

Route::Route(RouteTable& table, std::string method, PathPattern pattern)
    : table_(&table), method_(std::move(method)), path_(pattern.text()), pattern_(std::move(pattern)) {}

Route& Route::whereQuery(std::string key, std::string value) {
  return where([key = std::move(key), value = std::move(value)](const RecordedRequest& request) {
    // A missing key gives an empty optional, which never equals value.
    return request.queryValue(key) == value;
  });
}

Route& Route::whereForm(std::string key, std::string value) {
  return where([key = std::move(key), value = std::move(value)](const RecordedRequest& request) {
    return request.formValue(key) == value;
  });
}

Route& Route::where(RequestPredicate predicate) {
  predicates_.push_back(std::move(predicate));
  return *this;
}

void Route::reply(Reply reply) {
  handle([reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void Route::replies(std::vector<Reply> replies) {
  if (replies.empty()) throw std::invalid_argument("a route needs at least one reply");
  auto queue = std::make_shared<std::vector<Reply>>(std::move(replies));
  auto next = std::make_shared<std::size_t>(0);
  // Handlers run one at a time, so the counter needs no lock of its own.
  handle([queue, next](const RecordedRequest&) {
    const auto& reply = (*queue)[*next];
    // Stops at the last index: {A, B} answers A, then B for every later request.
    if (*next + 1 < queue->size()) ++*next;
    return reply;
  });
}

void Route::handle(Handler handler) {
  // Predicates added after this call do not reach this entry, and a second answer call adds a
  // second entry.
  table_->add({method_, path_, pattern_, predicates_, std::move(handler)});
}

void Route::handleMatch(MatchHandler handler) {
  handle([pattern = pattern_, handler = std::move(handler)](const RecordedRequest& request) {
    auto captures = pattern ? pattern->captures(request.path) : std::nullopt;
    // An exact-path route has no pattern, so its handler gets an empty list.
    return handler(request, captures.value_or(std::vector<std::string>{}));
  });
}

Hold Route::hold(Reply reply) {
  Hold gate;
  this->reply(std::move(reply.heldBy(gate)));
  return gate;
}

void Route::drop() {
  reply(Reply::dropped());
}

}  // namespace shop::server
