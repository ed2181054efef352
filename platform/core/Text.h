#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

// Text as the phone handled it: UTF-8 in, but lengths and positions count UTF-16 code units, and numbers are
// read from the front of a text without ever failing. Invalid UTF-8 reads as U+FFFD.
namespace kit::text {

std::u16string toUtf16(std::string_view utf8);
// A surrogate without its partner becomes U+FFFD.
std::string fromUtf16(std::u16string_view utf16);

// Whether the bytes are well-formed UTF-8 (no stray byte, overlong form or surrogate).
bool isUtf8(std::string_view bytes);

std::size_t utf16Length(std::string_view utf8);
// The UTF-16 units [location, location + length), clamped to the end; half a surrogate pair becomes U+FFFD.
std::string substring(std::string_view utf8, std::size_t location, std::size_t length);
// The first units UTF-16 units, in time proportional to them rather than to the whole text.
std::string prefix(std::string_view utf8, std::size_t units);
// The UTF-16 unit at the index as text; "" past the end.
std::string characterAt(std::string_view utf8, std::size_t index);

// Removes Unicode white space and line breaks from both ends.
std::string trim(std::string_view utf8);

// Shortest text that reads back as the same double: 100.0 -> "100", 0.1 -> "0.1".
std::string decimal(double value);
// A Json number as its decimal text, a boolean as "1" or "0"; "" for anything else.
std::string decimal(const Json& number);

// The number at the front of a text: leading white space, a sign, digits, a point and digits; 0 when there
// is none. Integers stop at the point and saturate on overflow.
double doubleValue(std::string_view utf8);
std::int64_t integerValue(std::string_view utf8);
// True when, after white space, a sign and zeros, the text starts with Y, y, T, t or a digit 1-9.
bool boolValue(std::string_view utf8);

// Deep equality where objects compare as sets of members, whatever their order; lists keep theirs.
bool jsonEqual(const Json& a, const Json& b);

// Escapes (UTF-8, %XX) every character an address cannot hold; an existing %XX escape is kept as it is.
std::string percentEncodeAddress(std::string_view address);

}  // namespace kit::text
