#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// A coupon applied to an order.
struct Object_Coupon {
  std::optional<std::string> amount;
  std::optional<std::string> code;
  std::optional<std::string> id;
  std::optional<std::string> line_item_id;
  std::optional<std::string> subtotal;

  // None when the source is no JSON object.
  static std::optional<Object_Coupon> fromJson(const kit::Json& source);

  bool operator==(const Object_Coupon&) const = default;
};

}  // namespace shop
