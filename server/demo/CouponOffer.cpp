/*
 * Discounts by percent, or else by the fixed amount, capped at the order's goods.
 */
#include "server/demo/CouponOffer.h"

#include <algorithm>

namespace shop::server::demo {

Money CouponOffer::discountOn(Money goods) const {
  return std::min(percent > 0 ? goods.percent(percent) : amount, goods);
}

}  // namespace shop::server::demo
