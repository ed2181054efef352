#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One product of the home grid.
struct Object_HomeGames {
  std::optional<std::string> game_status;
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> list_price;
  std::optional<std::string> sale_price;
  std::optional<std::string> install_type;
  std::optional<std::string> code_type;
  std::optional<std::string> product_image;
  std::optional<std::string> release_date;

  // None when the source is no JSON object.
  static std::optional<Object_HomeGames> fromJson(const kit::Json& source);

  bool operator==(const Object_HomeGames&) const = default;
};

}  // namespace shop
