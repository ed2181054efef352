#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// The signed-in user; `token` is the session secret: never log a record of this class.
struct Object_User {
  std::optional<std::string> nick_name;
  std::optional<std::string> email;
  std::optional<std::string> account_id;
  std::optional<std::string> token;
  std::optional<std::string> avatar;
  std::optional<std::string> phone_number;

  // None when the source is no JSON object.
  static std::optional<Object_User> fromJson(const kit::Json& source);

  bool operator==(const Object_User&) const = default;
};

}  // namespace shop
