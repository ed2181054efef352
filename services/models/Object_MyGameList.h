#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One owned game.
struct Object_MyGameList {
  std::optional<std::string> gameId;
  std::optional<std::string> gameIcon;
  std::optional<std::string> productImage;

  // None when the source is no JSON object.
  static std::optional<Object_MyGameList> fromJson(const kit::Json& source);

  bool operator==(const Object_MyGameList&) const = default;
};

}  // namespace shop
