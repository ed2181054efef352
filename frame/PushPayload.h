#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace shop {

// What the text of a push payload becomes, apart from storing it: the record for "GTMessage.plist", or a
// refusal. Pure, so hostile payloads can be tried on it alone.
class PushPayload {
 public:
  // None when the payload is refused (nested too deep, or a list); otherwise its record, an empty one when the
  // text is no JSON object.
  static std::optional<kit::Json> record(std::string_view payload);

  // The record a payload object gives: those of the four members it has, without any NUL character in their
  // texts or keys. Anything but an object gives an empty one.
  static kit::Json messageRecord(const kit::Json& payload);
};

}  // namespace shop
