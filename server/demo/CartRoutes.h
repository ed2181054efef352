#pragma once

#include <cstdint>
#include <vector>

#include "server/LoopbackServer.h"
#include "server/demo/OrderDesk.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// The four cart calls of a signed-in account. Each success sets the cookie "cart_num" (Path=/) to the number of
// lines left in the cart.
class CartRoutes {
 public:
  explicit CartRoutes(ShopContext& context) : context_(&context), desk_(context) {}

  void install(LoopbackServer& server);

 private:
  Reply list(const Session& session) const;
  Reply add(const RecordedRequest& request, const Session& session);
  Reply remove(const RecordedRequest& request, const Session& session);
  Reply submit(const RecordedRequest& request, const Session& session);
  // A success with the count cookie.
  Reply counted(kit::Json data, std::int64_t accountId) const;
  std::vector<std::int64_t>& cart(std::int64_t accountId) const;

  ShopContext* context_;
  OrderDesk desk_;
};

}  // namespace shop::server::demo
