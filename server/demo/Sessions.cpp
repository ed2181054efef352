/*
 * Keeps each sign-in in a map keyed by a random session id, with a separate random token.
 */
#include "server/demo/Sessions.h"

#include "server/demo/RandomHex.h"

namespace shop::server::demo {

const Session& Sessions::open(std::int64_t accountId) {
  Session session{randomHex(32), accountId, randomHex(40)};
  // The key is copied first because the session is moved into the map in the same call.
  auto id = session.id;
  return sessions_.insert_or_assign(std::move(id), std::move(session)).first->second;
}

const Session* Sessions::find(std::string_view id) const {
  auto found = sessions_.find(id);
  return found == sessions_.end() ? nullptr : &found->second;
}

}  // namespace shop::server::demo
