/*
 * Serves the cart of a signed-in account, kept per account id in the shared shop state. Listing
 * and adding need only a session, while removing and submitting also pass the gate's token check.
 * Every success goes through counted, which reports the cart size after the change. Submitting
 * turns chosen cart lines into an order through the order desk and drops them from the cart.
 */
#include "server/demo/CartRoutes.h"

#include <algorithm>

#include "server/demo/Envelope.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {

void CartRoutes::install(LoopbackServer& server) {
  const auto& gate = context_->gate;
  server.on("GET", "/cart.json").handleMatch(gate.signedIn([this](const auto&, const auto& session, const auto&) {
    return list(session);
  }));
  server.on("GET", "/cart/add.json")
      .handleMatch(gate.signedIn(
          [this](const auto& request, const auto& session, const auto&) { return add(request, session); }));
  server.on("POST", "/cart/remove.json")
      .handleMatch(gate.signedInWithToken(
          [this](const auto& request, const auto& session, const auto&) { return remove(request, session); }));
  server.on("POST", "/cart/submit.json")
      .handleMatch(gate.signedInWithToken(
          [this](const auto& request, const auto& session, const auto&) { return submit(request, session); }));
}

Reply CartRoutes::list(const Session& session) const {
  auto lines = kit::Json::array();
  // The lookup result is dereferenced directly, so every id in a cart must name a catalogue
  // product.
  for (auto id : cart(session.accountId))
    lines.push_back(context_->products.cartLine(*context_->catalogue.product(id)));
  return counted(lines, session.accountId);
}

Reply CartRoutes::add(const RecordedRequest& request, const Session& session) {
  auto id = request_values::id(request.queryValue("game_id").value_or(""));
  if (!id) return envelope::fail("game_id", "商品不存在");
  // The order desk may refuse the product for this account before it reaches the cart; its refusal
  // reply is returned unchanged.
  if (auto refusal = desk_.refusalToOrder(session.accountId, {*id}, "game_id")) return *refusal;
  auto& lines = cart(session.accountId);
  // Adding an id that is already in the cart only repeats the success reply.
  if (std::ranges::find(lines, *id) == lines.end()) lines.push_back(*id);
  return counted({{"cart_num", lines.size()}}, session.accountId);
}

Reply CartRoutes::remove(const RecordedRequest& request, const Session& session) {
  auto ids = request_values::formIds(request, "game_ids");
  if (!ids || ids->empty()) return envelope::fail("game_ids", "请选择商品");
  auto& lines = cart(session.accountId);
  // Every cart line listed in game_ids is removed; listed ids that are not in the cart are
  // ignored.
  std::erase_if(lines, [&](std::int64_t line) { return std::ranges::find(*ids, line) != ids->end(); });
  return counted({{"cart_num", lines.size()}}, session.accountId);
}

Reply CartRoutes::submit(const RecordedRequest& request, const Session& session) {
  auto ids = request_values::formIds(request, "game_ids");
  if (!ids) return envelope::fail("game_ids", "商品不存在");
  auto& lines = cart(session.accountId);
  // Every submitted id must already be in the cart. This is checked before the desk's refusal, so
  // an id outside the cart is reported as such.
  for (auto id : *ids) {
    if (std::ranges::find(lines, id) == lines.end()) return envelope::fail("game_ids", "购物车中没有该商品");
  }
  if (auto refusal = desk_.refusalToOrder(session.accountId, *ids, "game_ids")) return *refusal;
  const auto& order = desk_.open(session.accountId, *ids);
  // Lines are dropped only after the order opens. counted reads the cart afterwards, so the cookie
  // shows what remains.
  std::erase_if(lines, [&](std::int64_t line) { return std::ranges::find(*ids, line) != ids->end(); });
  return counted({{"url", "/orders/" + std::to_string(order.id)}}, session.accountId);
}

Reply CartRoutes::counted(kit::Json data, std::int64_t accountId) const {
  return envelope::success(std::move(data))
      .withCookie("cart_num=" + std::to_string(cart(accountId).size()) + "; Path=/");
}

std::vector<std::int64_t>& CartRoutes::cart(std::int64_t accountId) const {
  // operator[] creates an empty cart on first use, so reading the cart of an unknown account adds
  // an entry.
  return context_->state.carts[accountId];
}

}  // namespace shop::server::demo
