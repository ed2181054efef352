/*
 * Writes JSON values as OpenStep property-list text and reads one quoted OpenStep string back.
 * description recurses through appendValue, appendObject and appendList, with four spaces of
 * indent per level and a cut-off at 64 levels. Each text goes through appendText, which leaves
 * letter-and-digit words bare and escapes any other text per UTF-16 unit. parseQuotedString copies
 * plain runs, decodes each backslash escape with readEscape and readUnit, and joins the UTF-16
 * units back to UTF-8.
 */
#include "platform/core/OpenStepText.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/Text.h"

namespace kit::openstep {

namespace {

// Deeper containers are cut short, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

std::string indent(int level) {
  return std::string(static_cast<std::size_t>(level) * 4, ' ');
}

// The empty text is not bare, so it is written as two quotes; "abc12" stays bare, while "a b",
// "1.5" and "-3" are quoted.
bool isBare(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// The checks run in order: quote and backslash first; any unit from 0x80 up as \U with four
// lowercase hex digits, so an emoji's two surrogates give two escapes; then the named controls;
// then the other controls and DEL in three octal digits, e.g. 0x1B as \033 and NUL as \000.
void appendEscaped(std::string& out, char16_t unit) {
  static constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
  static constexpr std::string_view kNames = "abtnvfr";
  char buffer[8];
  if (unit == '"' || unit == '\\') {
    out += '\\';
    out += static_cast<char>(unit);
  } else if (unit >= 0x80) {
    std::snprintf(buffer, sizeof buffer, "\\U%04x", static_cast<unsigned>(unit));
    out += buffer;
  } else if (const auto named = kNamed.find(static_cast<char>(unit)); named != std::string_view::npos) {
    out += '\\';
    out += kNames[named];
  } else if (unit < 0x20 || unit == 0x7f) {
    std::snprintf(buffer, sizeof buffer, "\\%03o", static_cast<unsigned>(unit));
    out += buffer;
  } else {
    out += static_cast<char>(unit);
  }
}

void appendText(std::string& out, std::string_view text) {
  if (isBare(text)) {
    out += text;
    return;
  }
  out += '"';
  for (const char16_t unit : text::toUtf16(text)) appendEscaped(out, unit);
  out += '"';
}

// Lowercase hex with a space after every fourth byte: bytes 01 02 03 04 05 give "<01020304 05>",
// and no bytes give "<>".
std::string dataText(const Json::binary_t& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "<";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out + ">";
}

std::string scalarText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_binary()) return dataText(value.get_binary());
  if (value.is_number() || value.is_boolean()) return text::decimal(value);
  // A null reaches this line, and inside a container "<null>" is then quoted, since "<" and ">"
  // are not bare.
  return "<null>";
}

void appendValue(std::string& out, const Json& value, int level);

// Keys sort by UTF-16 units, not UTF-8 bytes: a key starting with an emoji (unit 0xD83D) comes
// before one starting with U+FF01, though its UTF-8 bytes are larger.
std::vector<std::pair<std::u16string, const Json*>> sortedMembers(const Json& object) {
  std::vector<std::pair<std::u16string, const Json*>> members;
  for (const auto& [key, value] : object.items()) members.emplace_back(text::toUtf16(key), &value);
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return members;
}

void appendObject(std::string& out, const Json& object, int level) {
  // A member holding an object gets the member's indent and then this indent again: at level 0
  // that prints "    key =     {", its members at eight spaces and its "}" at four.
  out += indent(level) + "{\n";
  for (const auto& [key, value] : sortedMembers(object)) {
    out += indent(level + 1);
    appendText(out, text::fromUtf16(key));
    out += " = ";
    appendValue(out, *value, level + 1);
    out += ";\n";
  }
  out += indent(level) + "}";
}

void appendList(std::string& out, const Json& list, int level) {
  out += indent(level) + "(\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += indent(level + 1);
    appendValue(out, list[i], level + 1);
    // Commas go only between items, and an empty list prints "(\n)".
    out += i + 1 < list.size() ? ",\n" : "\n";
  }
  out += indent(level) + ")";
}

void appendValue(std::string& out, const Json& value, int level) {
  // Depth is checked before anything else, so a container at level 64 is written as "{...}" or
  // "(...)" without recursing.
  if (value.is_structured() && level >= kMaxDepth) {
    out += value.is_object() ? "{...}" : "(...)";
  } else if (value.is_object()) {
    appendObject(out, value, level);
  } else if (value.is_array()) {
    appendList(out, value, level);
  } else if (value.is_binary()) {
    // Data is written as it is, never quoted.
    out += scalarText(value);
  } else {
    appendText(out, scalarText(value));
  }
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

// Reads up to `most` digits of the base at `i`; none when there is no digit.
std::optional<char16_t> readUnit(std::string_view text, std::size_t& i, std::size_t most, int base) {
  // Reading stops at `most` digits or the first non-digit, so "\U41z" gives 0x41. Four hex or
  // three octal digits stay within 0xFFFF, which fits a UTF-16 unit.
  const auto isDigit = base == 16 ? isHexDigit : isOctalDigit;
  const std::size_t start = i;
  while (i < text.size() && i - start < most && isDigit(text[i])) ++i;
  if (i == start) return std::nullopt;
  return static_cast<char16_t>(std::stoul(std::string(text.substr(start, i - start)), nullptr, base));
}

// The character an escape stands for, read from just after the backslash.
std::optional<std::u16string> readEscape(std::string_view text, std::size_t& i) {
  static constexpr std::string_view kNames = "abtnvfr";
  static constexpr std::u16string_view kNamed = u"\a\b\t\n\v\f\r";
  if (i >= text.size()) return std::nullopt;
  const char c = text[i];
  if (c == 'U') {
    const auto unit = readUnit(text, ++i, 4, 16);
    return unit ? std::optional(std::u16string(1, *unit)) : std::nullopt;
  }
  // The first character is an octal digit, so readUnit always finds one: "\101" gives "A".
  if (isOctalDigit(c)) return std::u16string(1, *readUnit(text, i, 3, 8));
  if (const auto named = kNames.find(c); named != std::string_view::npos) {
    ++i;
    return std::u16string(1, kNamed[named]);
  }
  // Any other escaped character stands for itself, with its UTF-8 continuation bytes taken along
  // so a multi-byte character stays whole: \" gives a quote and \é gives é.
  std::size_t end = i + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  const std::string_view character = text.substr(i, end - i);
  i = end;
  return text::toUtf16(character);
}

}  // namespace

std::string description(const Json& value) {
  std::string out;
  // A scalar at the top level is written as it is, without quotes or escapes.
  if (value.is_structured()) {
    appendValue(out, value, 0);
  } else {
    out = scalarText(value);
  }
  return out;
}

std::optional<std::string> parseQuotedString(std::string_view quoted) {
  const std::string trimmed = text::trim(quoted);
  const std::string_view body = trimmed;
  if (body.size() < 2 || body.front() != '"') return std::nullopt;
  std::u16string units;
  std::size_t i = 1;
  std::size_t runStart = i;
  // Plain bytes are skipped and copied as one run when an escape or the closing quote is reached.
  // Surrogate halves from two \U escapes end up as neighboring units, so fromUtf16 joins them.
  while (i < body.size() && body[i] != '"') {
    if (body[i] != '\\') {
      ++i;
      continue;
    }
    units += text::toUtf16(body.substr(runStart, i - runStart));
    const auto escaped = readEscape(body, ++i);
    if (!escaped) return std::nullopt;
    units += *escaped;
    runStart = i;
  }
  // The closing quote must be the last character: an unclosed string leaves i at the end, and text
  // after the quote, as in "\"a\" b", is refused too.
  if (i + 1 != body.size()) return std::nullopt;
  units += text::toUtf16(body.substr(runStart, i - runStart));
  return text::fromUtf16(units);
}

}  // namespace kit::openstep
