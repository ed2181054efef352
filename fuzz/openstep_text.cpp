// Any text as the phone's quoted OpenStep string, and any JSON value described the phone's way: nothing crashes,
// and a text read from its quoted form is read back the same when described again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "platform/core/OpenStepText.h"

namespace {

// A text described as the one item of a list, read back from its quoted form.
void roundTrip(const std::string& text) {
  const std::string listed = kit::openstep::description(kit::Json::array({text}));
  constexpr std::string_view kOpen = "(\n    ", kClose = "\n)";
  if (!listed.starts_with(kOpen) || !listed.ends_with(kClose)) std::abort();
  const std::string_view item(listed.data() + kOpen.size(), listed.size() - kOpen.size() - kClose.size());
  if (!item.starts_with('"')) {
    if (item != text) std::abort();
    return;
  }
  const auto again = kit::openstep::parseQuotedString(item);
  if (!again || *again != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto quoted = kit::openstep::parseQuotedString(text)) roundTrip(*quoted);
  if (const auto value = kit::JsonReader::read(text, 32).value) (void)kit::openstep::description(*value);
  return 0;
}
