/*
 * Totals an order's line prices, subtracts the bound coupon's amount when there is one, and names
 * the state as the JSON replies spell it.
 */
#include "server/demo/Order.h"

namespace shop::server::demo {

Money Order::goods() const {
  Money sum;
  for (const auto& line : lines) sum += line.price;
  return sum;
}

Money Order::subtotal() const {
  return coupon ? goods() - coupon->amount : goods();
}

std::string Order::stateName() const {
  switch (state) {
    case State::Completed:
      return "completed";
    case State::Canceled:
      return "canceled";
    case State::InCheckout:
      break;
  }
  // InCheckout breaks out of the switch, and so would any value outside the enum; both end here as
  // "in_checkout".
  return "in_checkout";
}

}  // namespace shop::server::demo
