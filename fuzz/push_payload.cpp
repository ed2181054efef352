// Any push payload text: refused, or a record of at most the four members, each as the payload gave it but for
// the NUL characters, which the message store cannot hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/PushPayload.h"

namespace {

bool holdsNul(const kit::Json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (!value.is_structured()) return false;
  for (const auto& [key, member] : value.items()) {
    if (key.find('\0') != std::string::npos || holdsNul(member)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = shop::PushPayload::record(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  if (!record->is_object() || record->size() > 4) std::abort();
  for (const auto& [key, value] : record->items()) {
    if (key != "title" && key != "content" && key != "date" && key != "url") std::abort();
  }
  if (holdsNul(*record)) std::abort();
  return 0;
}
