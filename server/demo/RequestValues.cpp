/*
 * Parses ids and the page number out of request text.
 */
#include "server/demo/RequestValues.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace shop::server::demo::request_values {

std::optional<std::int64_t> id(std::string_view text) {
  // Allowing at most 15 digits keeps stoll within int64. "0" or "000" is refused, while "007"
  // reads as 7.
  if (text.empty() || text.size() > 15) return std::nullopt;
  if (!std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; })) return std::nullopt;
  auto value = std::stoll(std::string(text));
  return value > 0 ? std::optional(value) : std::nullopt;
}

std::optional<std::vector<std::int64_t>> formIds(const RecordedRequest& request, std::string_view key) {
  std::vector<std::int64_t> ids;
  auto listKey = std::string(key) + "[]";
  // When the key is absent the result is an empty list, not none.
  for (const auto& [name, value] : request.formItems()) {
    if (name != key && name != listKey) continue;
    auto parsed = id(value);
    if (!parsed) return std::nullopt;
    ids.push_back(*parsed);
  }
  return ids;
}

int page(const RecordedRequest& request) {
  auto text = request.queryValue("page").value_or("");
  auto value = std::strtol(text.c_str(), nullptr, 10);
  // "" and "abc" read as 0 and, like "-3", become 1. "12x" reads as 12, and anything above 100000
  // becomes 100000.
  return static_cast<int>(std::clamp(value, 1L, 100000L));
}

}  // namespace shop::server::demo::request_values
