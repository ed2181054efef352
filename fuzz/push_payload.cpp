// Any push payload text: refused, or a record of at most the four members, each as the payload gave it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/PushPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = shop::PushPayload::record(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  if (!record->is_object() || record->size() > 4) std::abort();
  for (const auto& [key, value] : record->items()) {
    if (key != "title" && key != "content" && key != "date" && key != "url") std::abort();
  }
  return 0;
}
