#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "server/demo/Order.h"

namespace shop::server::demo {

// The orders of this run, numbered from 10001.
class OrderBook {
 public:
  Order& create(std::int64_t accountId, std::vector<Order::Line> lines, std::int64_t createdAt);
  // Only the account's own order.
  Order* find(std::int64_t id, std::int64_t accountId);
  Order* byPrepayId(std::string_view prepayId);
  // Newest first; with a state, only the orders in it.
  std::vector<const Order*> of(std::int64_t accountId, std::optional<Order::State> state) const;
  // True when another live order of the account holds the coupon code.
  bool couponHeld(std::int64_t accountId, std::string_view code) const;
  std::int64_t nextLineItemId() { return nextLineItemId_++; }

 private:
  std::map<std::int64_t, Order> orders_;
  std::int64_t nextId_ = 10001;
  std::int64_t nextLineItemId_ = 1;
};

}  // namespace shop::server::demo
