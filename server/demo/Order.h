#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/demo/Money.h"

namespace shop::server::demo {

// One order of one account: its products at the price of the moment, at most one coupon, and its state.
struct Order {
  enum class State { InCheckout, Completed, Canceled };

  struct Line {
    std::int64_t productId = 0;
    Money price;
  };
  struct CouponLine {
    std::int64_t id = 0;
    std::string code;
    Money amount;
  };

  std::int64_t id = 0;
  std::int64_t accountId = 0;
  State state = State::InCheckout;
  std::vector<Line> lines;
  std::optional<CouponLine> coupon;
  std::int64_t createdAt = 0;  // Unix seconds
  std::vector<std::string> prepayIds;

  Money goods() const;
  // What is to pay: the goods less the coupon.
  Money subtotal() const;
  // "in_checkout", "completed" or "canceled".
  std::string stateName() const;
};

}  // namespace shop::server::demo
