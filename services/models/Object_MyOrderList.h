#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "services/models/Object_MyOrderGames.h"

namespace shop {

// One order in my orders.
struct Object_MyOrderList {
  std::optional<std::string> id;
  std::optional<std::string> subtotal;
  std::optional<std::string> type;
  std::optional<std::string> state;
  std::optional<std::string> created_at;
  std::vector<Object_MyOrderGames> order_games;  // required

  // None when the source is no JSON object or its `order_games` is missing, null or not a list of records.
  static std::optional<Object_MyOrderList> fromJson(const kit::Json& source);

  bool operator==(const Object_MyOrderList&) const = default;
};

}  // namespace shop
