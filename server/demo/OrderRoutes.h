#pragma once

#include <string>

#include "server/LoopbackServer.h"
#include "server/demo/OrderDesk.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// A signed-in account's orders: buy now, the order to confirm, its coupon, my orders, cancel and the completion
// query. Another account's order is not found.
class OrderRoutes {
 public:
  explicit OrderRoutes(ShopContext& context) : context_(&context), desk_(context) {}

  void install(LoopbackServer& server);

 private:
  using Captures = std::vector<std::string>;

  Reply buyNow(const RecordedRequest& request, const Session& session);
  Reply detail(const Session& session, const std::string& id, bool forPaying);
  Reply bindCoupon(const RecordedRequest& request, const Session& session, const std::string& id);
  Reply unbindCoupon(const RecordedRequest& request, const Session& session, const Captures& ids);
  Reply list(const RecordedRequest& request, const Session& session) const;
  Reply cancel(const Session& session, const std::string& id);
  Reply completion(const Session& session, const std::string& id);
  Order* order(const Session& session, const std::string& id);

  ShopContext* context_;
  OrderDesk desk_;
};

}  // namespace shop::server::demo
