#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/RecordedRequest.h"
#include "server/Route.h"
#include "server/demo/Session.h"
#include "server/demo/Sessions.h"

namespace shop::server::demo {

// Lets through only requests of a signed-in session, and, for the calls whose forms carry it, only with that
// session's authenticity_token.
class SessionGate {
 public:
  using SignedInHandler =
      std::function<Reply(const RecordedRequest&, const Session&, const std::vector<std::string>& captures)>;

  explicit SessionGate(const Sessions& sessions) : sessions_(&sessions) {}

  MatchHandler signedIn(SignedInHandler handler) const;
  MatchHandler signedInWithToken(SignedInHandler handler) const;

 private:
  MatchHandler guard(SignedInHandler handler, bool tokenNeeded) const;

  const Sessions* sessions_;
};

}  // namespace shop::server::demo
