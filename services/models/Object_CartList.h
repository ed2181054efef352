#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One cart line.
struct Object_CartList {
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<std::string> type;
  std::optional<std::string> list_price;
  std::optional<std::string> sale_price;
  std::optional<std::string> product_image;

  // None when the source is no JSON object.
  static std::optional<Object_CartList> fromJson(const kit::Json& source);

  bool operator==(const Object_CartList&) const = default;
};

}  // namespace shop
