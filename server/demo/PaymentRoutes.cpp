/*
 * Takes an order to payment in two steps. pay issues a fresh prepay id for the signed-in account's
 * order in checkout, records it on the order and returns it inside params_info. notify needs no
 * session: it finds the order by a prepay id and completes it through OrderDesk. noticeOf reads
 * the notification either as JSON or as a form.
 */
#include "server/demo/PaymentRoutes.h"

#include "server/demo/Envelope.h"
#include "server/demo/RandomHex.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {

void PaymentRoutes::install(LoopbackServer& server) {
  server.on("POST", "/orders/pay.json")
      .handleMatch(context_->gate.signedInWithToken(
          [this](const auto& request, const auto& session, const auto&) { return pay(request, session); }));
  server.on("POST", kNotifyPath).handle([this](const RecordedRequest& request) { return notify(request); });
}

Reply PaymentRoutes::pay(const RecordedRequest& request, const Session& session) {
  auto id = request_values::id(request.formValue("order_id").value_or(""));
  auto* order = id ? context_->state.orders.find(*id, session.accountId) : nullptr;
  if (!order) return envelope::notFound();
  if (order->state != Order::State::InCheckout) return envelope::orderClosed();
  if (request.formValue("payment_method") != OrderJson::kWeChat) {
    return envelope::fail("payment_method", "不支持的支付方式");
  }
  // Each call appends a new id, and earlier ones stay on the order, so a notice may name any of
  // them.
  auto prepayId = "wx" + randomHex(30);
  order->prepayIds.push_back(prepayId);
  kit::Json params{{"appid", "wx-demo-shop"},
                   {"noncestr", randomHex(32)},
                   {"package", "Sign=WXPay"},
                   {"partnerid", "demo-shop"},
                   {"prepayid", prepayId},
                   {"sign", randomHex(32)},
                   {"timestamp", std::to_string(context_->clock->unixSeconds())}};
  return envelope::success({{"params_info", params}});
}

Reply PaymentRoutes::notify(const RecordedRequest& request) {
  auto notice = noticeOf(request);
  // A notice without a prepay id is refused before any lookup, and so is a JSON body that is not
  // an object.
  if (!notice || notice->prepayId.empty()) return envelope::fail("prepayid", "缺少预支付编号");
  auto* order = context_->state.orders.byPrepayId(notice->prepayId);
  if (!order) return envelope::notFound();
  if (!notice->paid) return envelope::fail("result", "不支持的支付结果");
  // Completion only happens from checkout. A cancelled order is refused, and an order already
  // completed falls through unchanged, so a repeated notice succeeds again.
  if (order->state == Order::State::Canceled) return envelope::orderClosed();
  if (order->state == Order::State::InCheckout) desk_.complete(*order);
  return envelope::success({{"order_id", order->id}, {"state", order->stateName()}});
}

std::optional<PaymentRoutes::Notice> PaymentRoutes::noticeOf(const RecordedRequest& request) {
  if (request.header("Content-Type").value_or("").starts_with("application/json")) {
    // With exceptions off, bad JSON parses to a discarded value. That value is not an object, so
    // it gives no notice.
    auto body = kit::Json::parse(request.body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    auto text = [&](const char* key) {
      auto member = body.find(key);
      // A missing or non-string member reads as "", so a numeric prepay_id counts as absent.
      return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    return Notice{text("prepay_id"), text("result") == "SUCCESS"};
  }
  return Notice{request.formValue("prepayid").value_or(""), request.formValue("result") == "paid"};
}

}  // namespace shop::server::demo
