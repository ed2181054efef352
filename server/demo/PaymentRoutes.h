#pragma once

#include <optional>
#include <string>

#include "server/LoopbackServer.h"
#include "server/demo/OrderDesk.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// Paying an order through the WeChat stand-in: "/orders/pay.json" issues a prepay id for the order, and the
// stand-in reports the payment to "/payments/wechat/notify", which completes the order.
//
// The notification takes no session. It is accepted as either
//   a form:  prepayid=<the prepay id>&result=paid
//   JSON:    {"prepay_id": "<the prepay id>", "result": "SUCCESS"}
// Every prepay id issued for an order stays good until the order is completed or cancelled; a repeated
// notification of a completed order succeeds again and changes nothing.
class PaymentRoutes {
 public:
  static constexpr const char* kNotifyPath = "/payments/wechat/notify";

  explicit PaymentRoutes(ShopContext& context) : context_(&context), desk_(context) {}

  void install(LoopbackServer& server);

 private:
  struct Notice {
    std::string prepayId;
    bool paid = false;
  };

  Reply pay(const RecordedRequest& request, const Session& session);
  Reply notify(const RecordedRequest& request);
  static std::optional<Notice> noticeOf(const RecordedRequest& request);

  ShopContext* context_;
  OrderDesk desk_;
};

}  // namespace shop::server::demo
