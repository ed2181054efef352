#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One line of the order being confirmed.
struct Object_OrderDetailGames {
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> type_name;
  std::optional<std::string> price;

  // None when the source is no JSON object.
  static std::optional<Object_OrderDetailGames> fromJson(const kit::Json& source);

  bool operator==(const Object_OrderDetailGames&) const = default;
};

}  // namespace shop
