/*
 * Converts between UTF-8 and ICU's UTF-16 strings so that lengths and slices count UTF-16 units,
 * reads numbers leniently from the front of a text, compares JSON deeply and percent-encodes
 * addresses. Most text functions decode the whole input through unicode() and encode back through
 * toUtf8(). The three number readers share unsignedPart() to skip white space and take off a sign.
 * Every length handed to ICU goes through clampedLength(), because ICU counts in int32_t.
 */
#include "platform/core/Text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kit::text {

namespace {

// ICU takes int32_t lengths, so anything longer is cut at INT32_MAX rather than wrapping to a
// negative value.
int32_t clampedLength(std::size_t length) {
  return static_cast<int32_t>(std::min<std::size_t>(length, std::numeric_limits<int32_t>::max()));
}

icu::UnicodeString unicode(std::string_view utf8) {
  // fromUTF8 decodes the bytes and turns each ill-formed sequence into U+FFFD.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), clampedLength(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Byte offset of the first character that is not white space.
std::size_t spaceEnd(std::string_view utf8) {
  const int32_t length = clampedLength(utf8.size());
  int32_t i = 0;
  while (i < length) {
    int32_t next = i;
    UChar32 c;
    // Invalid bytes read as U+FFFD, which is not white space, so the scan stops there.
    U8_NEXT_OR_FFFD(utf8.data(), next, length, c);
    if (!u_isUWhiteSpace(c)) break;
    i = next;
  }
  return static_cast<std::size_t>(i);
}

// Byte offset just past the last character at or after `start` that is not white space.
std::size_t spaceStart(std::string_view utf8, std::size_t start) {
  const int32_t first = clampedLength(start);
  int32_t i = clampedLength(utf8.size());
  while (i > first) {
    int32_t previous = i;
    UChar32 c;
    // Steps back one character but never before `first`, so the white space already skipped at the
    // front is not read again.
    U8_PREV_OR_FFFD(utf8.data(), first, previous, c);
    if (!u_isUWhiteSpace(c)) break;
    i = previous;
  }
  return static_cast<std::size_t>(i);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitsEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && isDigit(text[from])) ++from;
  return from;
}

// The text after leading white space, with its sign taken off.
std::string_view unsignedPart(std::string_view utf8, bool& negative) {
  std::string_view rest = utf8.substr(spaceEnd(utf8));
  // Only one sign is taken off: "--5" leaves "-5", which has no leading digit and reads as 0.
  negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  return rest;
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool mayStayInAddress(unsigned char c) {
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(static_cast<char>(c)) ||
         kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  const icu::UnicodeString text = unicode(utf8);
  // The units are copied out of the ICU buffer into the returned string before `text` goes away.
  return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string fromUtf16(std::u16string_view utf16) {
  return toUtf8(icu::UnicodeString(utf16.data(), clampedLength(utf16.size())));
}

bool isUtf8(std::string_view bytes) {
  const int64_t length = static_cast<int64_t>(bytes.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    // U8_NEXT moves i past one sequence and sets c negative when that sequence is ill-formed.
    U8_NEXT(bytes.data(), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::size_t utf16Length(std::string_view utf8) {
  return static_cast<std::size_t>(unicode(utf8).length());
}

std::string substring(std::string_view utf8, std::size_t location, std::size_t length) {
  const icu::UnicodeString text = unicode(utf8);
  // A location past the end becomes the end, giving an empty result; tempSubString itself clamps
  // the length.
  const int32_t start = clampedLength(std::min<std::size_t>(location, static_cast<std::size_t>(text.length())));
  return toUtf8(text.tempSubString(start, clampedLength(length)));
}

std::string prefix(std::string_view utf8, std::size_t units) {
  // No UTF-16 unit takes more than three bytes of UTF-8, so the units wanted lie in this many bytes.
  const std::size_t bytes = units > utf8.size() / 3 ? utf8.size() : units * 3;
  return substring(utf8.substr(0, bytes), 0, units);
}

std::string characterAt(std::string_view utf8, std::size_t index) {
  return substring(utf8, index, 1);
}

std::string trim(std::string_view utf8) {
  const std::size_t start = spaceEnd(utf8);
  // spaceStart never returns less than start, so the subtraction cannot underflow; a text of only
  // white space gives an empty result.
  return std::string(utf8.substr(start, spaceStart(utf8, start) - start));
}

std::string decimal(double value) {
  std::array<char, 32> buffer;
  // to_chars with no format writes the shortest form that reads back exactly; 32 bytes hold the
  // longest, such as "-1.7976931348623157e+308" at 24 characters.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string decimal(const Json& number) {
  // Booleans are checked first so that true gives "1" and not "true"; integers keep their exact
  // digits instead of passing through double.
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  if (number.is_number_integer() || number.is_number_unsigned()) return number.dump();
  if (number.is_number_float()) return decimal(number.get<double>());
  return "";
}

double doubleValue(std::string_view utf8) {
  bool negative = false;
  const std::string_view rest = unsignedPart(utf8, negative);
  std::size_t end = digitsEnd(rest, 0);
  // Only one point is taken: "1.2.3" reads as 1.2 and "-.5" as -0.5.
  if (end < rest.size() && rest[end] == '.') end = digitsEnd(rest, end + 1);
  const std::string_view number = rest.substr(0, end);
  // A sign or point with no digit gives 0 here, before from_chars could fail on it.
  if (number.empty() || number == ".") return 0;
  double value = 0;
  // Only digits and at most one point reach here, so fixed format never meets a sign or an
  // exponent.
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  // With no point in the number, find('.') gives npos, so any non-zero digit counts as too large.
  if (result.ec == std::errc::result_out_of_range) {
    // Too many digits: too large when the whole part is not zero, else too small.
    value = number.find_first_not_of("0.") < number.find('.') ? HUGE_VAL : 0;
  }
  return negative ? -value : value;
}

std::int64_t integerValue(std::string_view utf8) {
  bool negative = false;
  const std::string_view rest = unsignedPart(utf8, negative);
  std::uint64_t magnitude = 0;
  const std::string_view digits = rest.substr(0, digitsEnd(rest, 0));
  // With no digits from_chars fails and leaves magnitude at 0, so the result is 0.
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // "-9223372036854775808" exceeds kMax and saturates to the minimum, which is also its exact
  // value; "+9223372036854775808" gives the maximum.
  if (result.ec == std::errc::result_out_of_range || magnitude > kMax) {
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return negative ? -value : value;
}

bool boolValue(std::string_view utf8) {
  bool negative = false;
  std::string_view rest = unsignedPart(utf8, negative);
  // Leading zeros go, so "007" tests '7' and is true, while "000" or "-0" leaves nothing and is
  // false; min keeps npos from exceeding the size.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of('0')));
  return !rest.empty() && std::string_view("YyTt123456789").find(rest.front()) != std::string_view::npos;
}

// Walks both values with a work list rather than recursion: deep input must not exhaust the stack.
bool jsonEqual(const Json& a, const Json& b) {
  // Each entry pairs two nodes still to compare; the pointers stay valid because neither value is
  // changed during the walk.
  std::vector<std::pair<const Json*, const Json*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    const bool bothObjects = x->is_object() && y->is_object();
    const bool bothLists = x->is_array() && y->is_array();
    if (!bothObjects && !bothLists) {
      if (*x != *y) return false;  // never deep: at most one side is a container here
      continue;
    }
    if (x->size() != y->size()) return false;
    if (bothLists) {
      // Lists are compared position by position, so their order matters.
      for (std::size_t i = 0; i < x->size(); ++i) pending.emplace_back(&(*x)[i], &(*y)[i]);
      continue;
    }
    // Equal sizes plus every key of x found in y mean the two key sets match, since keys in an
    // object are unique.
    for (const auto& [key, value] : x->items()) {
      const auto other = y->find(key);
      if (other == y->end()) return false;
      pending.emplace_back(&value, &*other);
    }
  }
  return true;
}

std::string percentEncodeAddress(std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Each byte is escaped by itself, so a non-ASCII character becomes its UTF-8 bytes: "é" gives
    // "%C3%A9".
    const auto c = static_cast<unsigned char>(address[i]);
    // A '%' without two hex digits after it is escaped to "%25"; "%41" stays as written, its
    // digits then kept as ordinary characters.
    const bool keptEscape =
        c == '%' && i + 2 < address.size() && isHexDigit(address[i + 1]) && isHexDigit(address[i + 2]);
    if (mayStayInAddress(c) || keptEscape) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace kit::text
