#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace shop::testing {

// Writes binary property lists ("bplist00") object by object, as a damaged or hostile file may hold them:
// references and offsets four bytes wide, the trailer saying whatever the test asks.
class BinaryPlistBuilder {
 public:
  // An array (0xA) or dictionary (0xD, keys then values).
  static kit::Bytes container(std::uint8_t kind, const std::vector<std::uint32_t>& refs) {
    kit::Bytes object = marker(kind, kind == 0xD ? refs.size() / 2 : refs.size());
    for (const std::uint32_t to : refs) appendNumber(object, to, 4);
    return object;
  }

  // A data (0x4), ASCII text (0x5) or UTF-16 text (0x6, two bytes a unit) object.
  static kit::Bytes scalar(std::uint8_t kind, std::string_view payload) {
    kit::Bytes object = marker(kind, kind == 0x6 ? payload.size() / 2 : payload.size());
    object.insert(object.end(), payload.begin(), payload.end());
    return object;
  }

  std::uint32_t add(const kit::Bytes& object) {
    offsets_.push_back(kHeader.size() + objects_.size());
    objects_.insert(objects_.end(), object.begin(), object.end());
    return static_cast<std::uint32_t>(offsets_.size() - 1);
  }

  // claimedObjects: the number of objects the trailer claims, when not the number added.
  kit::Bytes build(std::uint32_t top = 0, std::uint64_t claimedObjects = 0) const {
    kit::Bytes file(kHeader.begin(), kHeader.end());
    file.insert(file.end(), objects_.begin(), objects_.end());
    const std::uint64_t table = file.size();
    for (const std::uint64_t offset : offsets_) appendNumber(file, offset, 4);
    file.insert(file.end(), {0, 0, 0, 0, 0, 0, 4, 4});
    appendNumber(file, claimedObjects != 0 ? claimedObjects : offsets_.size(), 8);
    appendNumber(file, top, 8);
    appendNumber(file, table, 8);
    return file;
  }

  // levels arrays, each holding the next, the innermost empty.
  static kit::Bytes nestedArrays(std::uint32_t levels) {
    BinaryPlistBuilder builder;
    for (std::uint32_t i = 0; i + 1 < levels; ++i) {
      builder.offsets_.push_back(kHeader.size() + builder.objects_.size());
      builder.objects_.push_back(0xA1);
      appendNumber(builder.objects_, i + 1, 4);
    }
    builder.add({0xA0});
    return builder.build();
  }

 private:
  static constexpr std::string_view kHeader = "bplist00";

  // A marker with its count: in the low nibble up to 14, past that in a four-byte integer object after it.
  static kit::Bytes marker(std::uint8_t kind, std::size_t count) {
    if (count < 0xF) return {std::uint8_t(kind << 4 | count)};
    kit::Bytes bytes = {std::uint8_t(kind << 4 | 0xF), 0x12};
    appendNumber(bytes, count, 4);
    return bytes;
  }

  static void appendNumber(kit::Bytes& bytes, std::uint64_t number, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(number >> shift));
  }

  kit::Bytes objects_;
  std::vector<std::uint64_t> offsets_;
};

}  // namespace shop::testing
