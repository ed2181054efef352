// Any file bytes through both property-list readers: PropertyList's (binary through libplist once looked over, XML
// through the linear reader, small files libplist's) and the linear XML one alone. What either reads is written
// back in the stored form, which reads back to the same value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/store/PropertyList.h"
#include "platform/store/XmlPropertyList.h"

namespace {

// Json's equality, but with a NaN, never equal to itself, matching any NaN.
bool sameValue(const kit::Json& a, const kit::Json& b) {
  if (a.is_number_float() && b.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>())) {
    return true;
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) return std::equal(a.begin(), a.end(), b.begin(), sameValue);
  if (!a.is_object()) return a == b;
  for (auto member = a.begin(), other = b.begin(); member != a.end(); ++member, ++other) {
    if (member.key() != other.key() || !sameValue(*member, *other)) return false;
  }
  return true;
}

// The value read back is compared, not the bytes: libplist's binary writer shares equal data objects only when
// their nodes' addresses happen to hash alike, so the same value may be written either way.
void roundTrip(const kit::Json& value) {
  const auto written = kit::PropertyList::toBytes(value);
  if (!written) return;
  const auto again = kit::PropertyList::fromBytes(*written);
  if (!again || !sameValue(*again, value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kit::Bytes bytes(data, data + size);
  if (const auto value = kit::PropertyList::fromBytes(bytes)) roundTrip(*value);
  if (const auto value = kit::XmlPropertyList::read(bytes, 32)) roundTrip(*value);
  return 0;
}
