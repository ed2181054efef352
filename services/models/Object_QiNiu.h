#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Json.h"

namespace shop {

// The cloud storage's upload form, the `qiniu_params` of the profile reply.
struct Object_QiNiu {
  std::optional<std::string> token;
  std::optional<std::string> account_id;
  std::optional<std::string> timestamp;
  std::optional<std::string> dovrin_token;
  std::optional<std::string> bucket_name;

  using KeyMapEntry = std::pair<std::string_view, std::optional<std::string> Object_QiNiu::*>;
  // The JSON key of each field, in declared order; the upload form sends the values back under the same keys.
  static constexpr std::array<KeyMapEntry, 5> keyMap{{
      {"token", &Object_QiNiu::token},
      {"x:account_id", &Object_QiNiu::account_id},
      {"x:timestamp", &Object_QiNiu::timestamp},
      {"x:dovrin_token", &Object_QiNiu::dovrin_token},
      {"x:bucket_name", &Object_QiNiu::bucket_name},
  }};

  // None when the source is no JSON object.
  static std::optional<Object_QiNiu> fromJson(const kit::Json& source);

  bool operator==(const Object_QiNiu&) const = default;
};

}  // namespace shop
