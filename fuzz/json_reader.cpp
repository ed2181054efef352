// Any text through the depth-checked JSON reader: a value comes back or a reason, never a crash; what comes back
// nests no deeper than asked, prints and reads back to itself, and is what the library's own reader makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/JsonReader.h"

namespace {

int depthOf(const kit::Json& value) {
  int deepest = 0;
  if (value.is_structured()) {
    for (const auto& item : value) deepest = std::max(deepest, depthOf(item));
    return deepest + 1;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int kDepth = 32;
  const auto reading = kit::JsonReader::read(text, kDepth);
  if (reading.value.has_value() != (reading.refusal == kit::JsonRefusal::None)) std::abort();
  if (!reading.value) return 0;
  if (depthOf(*reading.value) > kDepth) std::abort();
  const auto again = kit::JsonReader::read(reading.value->dump(), kDepth);
  if (!again.value || *again.value != *reading.value) std::abort();
  // The same value as the JSON library's own reader: member order, and a repeated key's first place and last value.
  if (kit::Json::parse(text, nullptr, false).dump() != reading.value->dump()) std::abort();
  return 0;
}
