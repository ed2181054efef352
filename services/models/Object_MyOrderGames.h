#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One game of an order in my orders.
struct Object_MyOrderGames {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<std::string> price;

  // None when the source is no JSON object.
  static std::optional<Object_MyOrderGames> fromJson(const kit::Json& source);

  bool operator==(const Object_MyOrderGames&) const = default;
};

}  // namespace shop
