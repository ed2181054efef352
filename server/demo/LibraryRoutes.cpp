/*
 * Answers the signed-in account's owned games, walking its library from the latest grant back to
 * the first and describing each game through the catalogue.
 */
#include "server/demo/LibraryRoutes.h"

#include <ranges>

#include "server/demo/Envelope.h"

namespace shop::server::demo {

void LibraryRoutes::install(LoopbackServer& server) {
  server.on("GET", "/home/games.json")
      .handleMatch(
          context_->gate.signedIn([this](const auto&, const auto& session, const auto&) { return games(session); }));
}

Reply LibraryRoutes::games(const Session& session) const {
  auto games = kit::Json::array();
  for (auto id : context_->state.library.of(session.accountId) | std::views::reverse) {
    // Each owned id is looked up in the catalogue and dereferenced directly.
    games.push_back(context_->products.ownedGame(*context_->catalogue.product(id)));
  }
  return envelope::success({{"games", games}});
}

}  // namespace shop::server::demo
