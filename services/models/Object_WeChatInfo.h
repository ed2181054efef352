#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// The WeChat payment parameters; never log them.
struct Object_WeChatInfo {
  std::optional<std::string> appid;
  std::optional<std::string> noncestr;
  std::optional<std::string> package;
  std::optional<std::string> partnerid;
  std::optional<std::string> prepayid;
  std::optional<std::string> sign;
  std::optional<std::string> timestamp;

  // None when the source is no JSON object.
  static std::optional<Object_WeChatInfo> fromJson(const kit::Json& source);

  bool operator==(const Object_WeChatInfo&) const = default;
};

}  // namespace shop
