#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace kit {

// Why a text did not become a value.
enum class JsonRefusal { None, Unreadable, TooDeep };

struct JsonReading {
  std::optional<Json> value;
  JsonRefusal refusal = JsonRefusal::None;
};

// The one way JSON from outside (replies, pushes, the spool, stored files) becomes a value. Nesting is
// checked while reading, before anything deep is built: copying, printing or freeing a deep value recurses.
// Objects are read in time linear in their size and keep their members in arrival order; a repeated key
// keeps its first place and takes the last value.
class JsonReader {
 public:
  // No text the app reads nests anywhere near this deep.
  static constexpr int kMaxDepth = 256;

  static JsonReading read(std::string_view text, int maxDepth = kMaxDepth);
  static JsonReading read(const Bytes& bytes, int maxDepth = kMaxDepth);
  // The same for CBOR, the binary form the app keeps some of its own files in.
  static JsonReading readCbor(const Bytes& bytes, int maxDepth = kMaxDepth);
};

}  // namespace kit
