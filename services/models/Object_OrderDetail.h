#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "services/models/Object_OrderDetailGames.h"

namespace shop {

// The order being confirmed.
struct Object_OrderDetail {
  std::vector<Object_OrderDetailGames> order_games;  // required
  std::optional<std::string> order_subtotal;
  std::optional<std::vector<kit::Json>> payment_methods;  // objects with a `name`
  std::optional<std::string> order_id;
  std::optional<std::vector<kit::Json>> order_line_items;  // coupon lines

  // None when the source is no JSON object or its `order_games` is missing, null or not a list of records.
  static std::optional<Object_OrderDetail> fromJson(const kit::Json& source);

  bool operator==(const Object_OrderDetail&) const = default;
};

}  // namespace shop
