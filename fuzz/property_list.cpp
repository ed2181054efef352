// Any file bytes through both property-list readers: PropertyList's (binary through libplist once looked over, XML
// through the linear reader, small files libplist's) and the linear XML one alone. What either reads is written
// back in the stored form, which reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/store/PropertyList.h"
#include "platform/store/XmlPropertyList.h"

namespace {

void roundTrip(const kit::Json& value) {
  const auto written = kit::PropertyList::toBytes(value);
  if (!written) return;
  const auto again = kit::PropertyList::fromBytes(*written);
  // Compared as written again, where a NaN, never equal to itself, reads the same.
  if (!again || kit::PropertyList::toBytes(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kit::Bytes bytes(data, data + size);
  if (const auto value = kit::PropertyList::fromBytes(bytes)) roundTrip(*value);
  if (const auto value = kit::XmlPropertyList::read(bytes, 32)) roundTrip(*value);
  return 0;
}
