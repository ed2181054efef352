/*
 * Serves a signed-in account's orders. install binds each path to a handler wrapped by the session
 * gate, and the POSTs that change an order also require the form's authenticity token. Each
 * handler finds the order through order(), which matches the id and the session's account
 * together, then checks the order's state before it reads or changes the order. Opening an order
 * and binding a coupon go through OrderDesk, and replies are shaped by the context's OrderJson and
 * wrapped by envelope.
 */
#include "server/demo/OrderRoutes.h"

#include "server/demo/Envelope.h"
#include "server/demo/Paging.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {
namespace {

// The outer optional says whether the type is known, and the inner one is empty for "all", which
// means no state filter. A missing type arrives as "" and is refused like any unknown word.
std::optional<std::optional<Order::State>> stateFilter(const std::string& type) {
  if (type == "all") return std::optional<Order::State>();
  if (type == "in_checkout") return Order::State::InCheckout;
  if (type == "completed") return Order::State::Completed;
  return std::nullopt;
}

}  // namespace

void OrderRoutes::install(LoopbackServer& server) {
  const auto& gate = context_->gate;
  server.on("POST", "/orders.json")
      .handleMatch(gate.signedInWithToken(
          [this](const auto& request, const auto& session, const auto&) { return buyNow(request, session); }));
  // The "*" captures arrive in order in ids, so ids.at(0) is the order id.
  server.onPattern("GET", "/orders/*.json")
      .handleMatch(gate.signedIn(
          [this](const auto&, const auto& session, const auto& ids) { return detail(session, ids.at(0), false); }));
  server.onPattern("GET", "/orders/*/checkout.json")
      .handleMatch(gate.signedIn(
          [this](const auto&, const auto& session, const auto& ids) { return detail(session, ids.at(0), true); }));
  server.onPattern("POST", "/orders/*/line_items.json")
      .handleMatch(gate.signedInWithToken([this](const auto& request, const auto& session, const auto& ids) {
        return bindCoupon(request, session, ids.at(0));
      }));
  // This path has two captures: the order id, then the coupon line id.
  server.onPattern("POST", "/orders/*/line_items/*.json")
      .handleMatch(gate.signedInWithToken([this](const auto& request, const auto& session, const auto& ids) {
        return unbindCoupon(request, session, ids);
      }));
  server.on("GET", "/orders.json")
      .handleMatch(gate.signedIn(
          [this](const auto& request, const auto& session, const auto&) { return list(request, session); }));
  server.onPattern("POST", "/orders/*/cancel.json")
      .handleMatch(gate.signedInWithToken(
          [this](const auto&, const auto& session, const auto& ids) { return cancel(session, ids.at(0)); }));
  server.onPattern("GET", "/orders/*/complete.json")
      .handleMatch(gate.signedIn(
          [this](const auto&, const auto& session, const auto& ids) { return completion(session, ids.at(0)); }));
}

Reply OrderRoutes::buyNow(const RecordedRequest& request, const Session& session) {
  // A missing or non-numeric game_id reads as "" and fails id(), so the "game_id" failure comes
  // before the desk is asked.
  auto id = request_values::id(request.formValue("game_id").value_or(""));
  if (!id) return envelope::fail("game_id", "商品不存在");
  // The desk's refusal is checked before open, so a refused purchase creates no order.
  if (auto refusal = desk_.refusalToOrder(session.accountId, {*id}, "game_id")) return *refusal;
  const auto& opened = desk_.open(session.accountId, {*id});
  return envelope::success({{"url", "/orders/" + std::to_string(opened.id)}});
}

Reply OrderRoutes::detail(const Session& session, const std::string& id, bool forPaying) {
  const auto* found = order(session, id);
  if (!found) return envelope::notFound();
  // The checkout screen only takes an order still in checkout, while the plain detail shows an
  // order in any state.
  if (forPaying && found->state != Order::State::InCheckout) return envelope::orderClosed();
  return envelope::success(context_->orders.detail(*found));
}

Reply OrderRoutes::bindCoupon(const RecordedRequest& request, const Session& session, const std::string& id) {
  auto* found = order(session, id);
  if (!found) return envelope::notFound();
  if (found->state != Order::State::InCheckout) return envelope::orderClosed();
  // A missing item_type is refused too, since an empty optional never equals "coupon".
  if (request.formValue("item_type") != "coupon") return envelope::fail("item_type", "不支持的类型");
  if (auto refusal = desk_.bindCoupon(*found, request.formValue("code").value_or(""))) return *refusal;
  return envelope::success(context_->orders.coupon(*found));
}

Reply OrderRoutes::unbindCoupon(const RecordedRequest& request, const Session& session, const Captures& ids) {
  auto* found = order(session, ids.at(0));
  // lineId is empty when the second capture is not an id, and then it never equals the coupon's
  // id.
  auto lineId = request_values::id(ids.at(1));
  // A form can only POST; "_method" says it means DELETE.
  if (!found || request.formValue("_method") != "delete" || !found->coupon || found->coupon->id != lineId) {
    return envelope::notFound();
  }
  // This check comes after the match, so a closed order with the right coupon reports closed
  // rather than not found.
  if (found->state != Order::State::InCheckout) return envelope::orderClosed();
  found->coupon.reset();
  // The reply carries the subtotal recomputed without the coupon.
  return envelope::success({{"subtotal", found->subtotal().text()}});
}

Reply OrderRoutes::list(const RecordedRequest& request, const Session& session) const {
  auto filter = stateFilter(request.queryValue("type").value_or(""));
  if (!filter) return envelope::fail("type", "不支持的订单类型");
  // pageOf with the clamped page number: for 25 orders, page 3 gives start 20 and end 25, so five
  // orders, and page 4 gives none.
  auto orders = pageOf(context_->state.orders.of(session.accountId, *filter), request_values::page(request));
  auto list = kit::Json::array();
  for (const auto* one : orders) list.push_back(context_->orders.listed(*one));
  return envelope::success(list);
}

Reply OrderRoutes::cancel(const Session& session, const std::string& id) {
  auto* found = order(session, id);
  if (!found) return envelope::notFound();
  if (found->state != Order::State::InCheckout) return envelope::orderClosed();
  // Only an order in checkout can be cancelled. A second cancel meets the state check and gets
  // orderClosed.
  found->state = Order::State::Canceled;
  return envelope::success();
}

Reply OrderRoutes::completion(const Session& session, const std::string& id) {
  const auto* found = order(session, id);
  // There is no state check here, so the completion query answers for an order in any state.
  if (!found) return envelope::notFound();
  return envelope::success(context_->orders.completion(*found));
}

Order* OrderRoutes::order(const Session& session, const std::string& id) {
  auto orderId = request_values::id(id);
  // Because the id and the account are matched together, another account's order comes back null
  // just like an unparsable id, and both read as not found.
  return orderId ? context_->state.orders.find(*orderId, session.accountId) : nullptr;
}

}  // namespace shop::server::demo
