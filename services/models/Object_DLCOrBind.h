#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One DLC or bundle of a product.
struct Object_DLCOrBind {
  std::optional<std::string> id;
  std::optional<std::string> list_price;
  std::optional<std::string> sale_price;
  std::optional<std::string> title;
  std::optional<std::string> type_name;

  // None when the source is no JSON object.
  static std::optional<Object_DLCOrBind> fromJson(const kit::Json& source);

  bool operator==(const Object_DLCOrBind&) const = default;
};

}  // namespace shop
