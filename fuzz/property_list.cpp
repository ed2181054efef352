// Any file bytes through both property-list readers: libplist's (XML and binary) and the linear XML one. What
// either reads writes back as XML that reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/store/PropertyList.h"
#include "platform/store/XmlPropertyList.h"

namespace {

void roundTrip(const kit::Json& value) {
  const auto xml = kit::PropertyList::toXml(value);
  if (!xml) return;
  const auto again = kit::PropertyList::fromBytes(*xml);
  // Compared as written again, where a NaN, never equal to itself, reads the same.
  if (!again || kit::PropertyList::toXml(*again) != xml) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kit::Bytes bytes(data, data + size);
  if (const auto value = kit::PropertyList::fromBytes(bytes)) roundTrip(*value);
  if (const auto value = kit::XmlPropertyList::read(bytes, 32)) roundTrip(*value);
  return 0;
}
