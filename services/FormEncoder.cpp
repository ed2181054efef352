/*
 * Turns a parameter map into key/value pairs, then into percent-escaped form text for bodies and
 * queries; multipart parts use the same pairs unescaped.
 */
#include "services/FormEncoder.h"

#include <array>

namespace shop {

namespace {
// The RFC 3986 unreserved set: letters, digits and -._~.
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

constexpr std::string_view kKeptInKeys = "[].";
}  // namespace

std::vector<FormEncoder::Pair> FormEncoder::pairs(const Parameters& parameters) {
  std::vector<Pair> result;
  for (const auto& [key, value] : parameters) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      result.emplace_back(key, *text);
      continue;
    }
    // A list under "ids" holding "1" and "2" becomes ids[]=1&ids[]=2 once encoded; an empty list
    // adds no pair.
    for (const auto& element : std::get<std::vector<std::string>>(value)) result.emplace_back(key + "[]", element);
  }
  return result;
}

std::string FormEncoder::encode(const Parameters& parameters) {
  std::string body;
  for (const auto& [key, value] : pairs(parameters)) {
    if (!body.empty()) body += '&';
    body += escape(key, kKeptInKeys);
    body += '=';
    body += escape(value);
  }
  return body;
}

std::string FormEncoder::withQuery(const std::string& address, const Parameters& parameters) {
  std::string query = encode(parameters);
  if (query.empty()) return address;
  // Joins with "&" when the address already has a query, so "a?b=1" with page=2 gives
  // "a?b=1&page=2".
  return address + (address.find('?') == std::string::npos ? '?' : '&') + query;
}

std::string FormEncoder::escape(std::string_view text, std::string_view keep) {
  static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte) || keep.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += '%';
      // High nibble first, then low: byte 0xE4 gives "%E4" and a space gives "%20".
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace shop
