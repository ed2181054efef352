#pragma once

#include <string>

#include "server/demo/Money.h"

namespace shop::server::demo {

// A coupon code: a fixed amount or a percentage off an order of at least `minimum`.
struct CouponOffer {
  std::string code;
  Money amount;     // used when percent is 0
  int percent = 0;  // 1 to 100
  Money minimum;
  bool expired = false;

  // What it takes off an order of `goods`; never more than the order.
  Money discountOn(Money goods) const;
};

}  // namespace shop::server::demo
