/*
 * Holds this run's orders in a map keyed by id, with ids rising from 10001, so walking the map
 * runs from oldest to newest. find answers only for the owning account, while byPrepayId searches
 * every order. A separate counter numbers coupon line items.
 */
#include "server/demo/OrderBook.h"

#include <algorithm>
#include <ranges>

namespace shop::server::demo {

Order& OrderBook::create(std::int64_t accountId, std::vector<Order::Line> lines, std::int64_t createdAt) {
  auto id = nextId_++;
  Order order{.id = id, .accountId = accountId, .lines = std::move(lines), .createdAt = createdAt};
  // A std::map node keeps its address, so the returned reference stays valid while later orders
  // are added.
  return orders_.emplace(id, std::move(order)).first->second;
}

Order* OrderBook::find(std::int64_t id, std::int64_t accountId) {
  auto found = orders_.find(id);
  return found == orders_.end() || found->second.accountId != accountId ? nullptr : &found->second;
}

Order* OrderBook::byPrepayId(std::string_view prepayId) {
  // A linear scan over every order and every prepay id it holds; the first order holding the id is
  // returned.
  for (auto& [id, order] : orders_) {
    if (std::ranges::find(order.prepayIds, prepayId) != order.prepayIds.end()) return &order;
  }
  return nullptr;
}

std::vector<const Order*> OrderBook::of(std::int64_t accountId, std::optional<Order::State> state) const {
  std::vector<const Order*> found;
  // Reversing the id order gives newest first, since ids only grow.
  for (const auto& order : orders_ | std::views::values | std::views::reverse) {
    if (order.accountId == accountId && (!state || order.state == *state)) found.push_back(&order);
  }
  return found;
}

bool OrderBook::couponHeld(std::int64_t accountId, std::string_view code) const {
  // Every non-cancelled order of the account counts, the order being checked included; bindCoupon
  // calls this only after finding that order has no coupon.
  return std::ranges::any_of(orders_ | std::views::values, [&](const Order& order) {
    return order.accountId == accountId && order.state != Order::State::Canceled && order.coupon &&
           order.coupon->code == code;
  });
}

}  // namespace shop::server::demo
