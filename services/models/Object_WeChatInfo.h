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

  // None when the source is no JSON object or lacks a member the payment request needs (an empty text counts as
  // lacking).
  static std::optional<Object_WeChatInfo> fromJson(const kit::Json& source);

  // Whether every member the payment request is made of is there and not empty (appid and package are not used).
  bool isComplete() const;

  bool operator==(const Object_WeChatInfo&) const = default;

 private:
  static std::optional<Object_WeChatInfo> record(const kit::Json& source);
};

}  // namespace shop
