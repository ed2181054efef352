#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// "/sign_in.json": opens a session on the "_shop_session" cookie and answers the user with its token.
class SignInRoutes {
 public:
  explicit SignInRoutes(ShopContext& context) : context_(&context) {}

  void install(LoopbackServer& server);

 private:
  Reply signIn(const RecordedRequest& request);
  kit::Json user(const DemoAccount& account, const Session& session) const;

  ShopContext* context_;
};

}  // namespace shop::server::demo
