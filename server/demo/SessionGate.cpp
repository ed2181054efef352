/*
 * Wraps a handler so it runs only for a request whose session cookie names a known session. For
 * signedInWithToken, the request's authenticity_token must also equal that session's token.
 */
#include "server/demo/SessionGate.h"

#include "server/demo/Envelope.h"

namespace shop::server::demo {

MatchHandler SessionGate::signedIn(SignedInHandler handler) const {
  return guard(std::move(handler), false);
}

MatchHandler SessionGate::signedInWithToken(SignedInHandler handler) const {
  return guard(std::move(handler), true);
}

MatchHandler SessionGate::guard(SignedInHandler handler, bool tokenNeeded) const {
  return [sessions = sessions_, handler = std::move(handler), tokenNeeded](const RecordedRequest& request,
                                                                           const std::vector<std::string>& captures) {
    auto cookie = request.cookie(Sessions::kCookie);
    const auto* session = cookie ? sessions->find(*cookie) : nullptr;
    // The session is checked before the token, so a signed-out request reports notSignedIn even
    // when its token is bad.
    if (!session) return envelope::notSignedIn();
    // A missing token field is refused as well.
    if (tokenNeeded && request.formValue("authenticity_token") != session->token) return envelope::tokenRefused();
    return handler(request, *session, captures);
  };
}

}  // namespace shop::server::demo
