#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// "/home/games.json": the games a signed-in account owns, the latest first.
class LibraryRoutes {
 public:
  explicit LibraryRoutes(ShopContext& context) : context_(&context) {}

  void install(LoopbackServer& server);

 private:
  Reply games(const Session& session) const;

  ShopContext* context_;
};

}  // namespace shop::server::demo
