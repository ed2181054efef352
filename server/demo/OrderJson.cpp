/*
 * Renders orders as JSON in four shapes: one order's detail, a row of the order list, the result
 * after paying, and the coupon just bound. Titles and types come from the catalogue, but prices
 * come from the order lines, so a later catalogue price does not change an order's figures.
 */
#include "server/demo/OrderJson.h"

#include <ctime>

namespace shop::server::demo {
namespace {

// Formats Unix seconds as UTC in ISO 8601, for example 0 gives "1970-01-01T00:00:00Z"; gmtime_r is
// the POSIX thread-safe form.
std::string utcTime(std::int64_t seconds) {
  auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

kit::Json OrderJson::detail(const Order& order) const {
  auto games = kit::Json::array();
  for (const auto& line : order.lines) {
    const auto& bought = product(line);
    games.push_back(
        {{"id", bought.id}, {"title", bought.title}, {"type_name", bought.typeName()}, {"price", line.price.text()}});
  }
  auto lineItems = kit::Json::array();
  // Only a bound coupon adds a line item; an order without one sends an empty array.
  if (order.coupon) {
    lineItems.push_back({{"id", order.coupon->id},
                         {"item_type", "coupon"},
                         {"type_value", order.coupon->code},
                         {"amount", order.coupon->amount.text()}});
  }
  // The payment methods list always holds just the one WeChat entry.
  return {{"order_id", order.id},
          {"state", order.stateName()},
          {"order_subtotal", order.subtotal().text()},
          {"order_games", games},
          {"payment_methods", kit::Json::array({{{"name", kWeChat}, {"title", kWeChatTitle}}})},
          {"order_line_items", lineItems}};
}

kit::Json OrderJson::listed(const Order& order) const {
  auto games = kit::Json::array();
  for (const auto& line : order.lines) {
    const auto& bought = product(line);
    games.push_back({{"name", bought.title}, {"tag", bought.typeName()}, {"price", line.price.text()}});
  }
  return {{"id", order.id},
          {"subtotal", order.subtotal().text()},
          {"type", "game"},
          {"state", order.stateName()},
          {"created_at", utcTime(order.createdAt)},
          {"order_games", games}};
}

kit::Json OrderJson::completion(const Order& order) const {
  // "completed" is sent as 1 or 0, not as a boolean, beside the state's name.
  return {{"completed", order.state == Order::State::Completed ? 1 : 0},
          {"id", order.id},
          {"subtotal", order.subtotal().text()},
          {"payment_method", kWeChatTitle},
          {"state", order.stateName()}};
}

kit::Json OrderJson::coupon(const Order& order) const {
  // Meant for an order with a bound coupon, as it reads coupon without a check; id and
  // line_item_id carry the same number.
  return {{"id", order.coupon->id},
          {"line_item_id", order.coupon->id},
          {"code", order.coupon->code},
          {"amount", order.coupon->amount.text()},
          {"subtotal", order.subtotal().text()}};
}

const CatalogueProduct& OrderJson::product(const Order::Line& line) const {
  // Each line's product is expected in the catalogue, since open took the line from it.
  return *catalogue_->product(line.productId);
}

}  // namespace shop::server::demo
