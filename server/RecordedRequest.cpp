/*
 * Lookups over a recorded request. Header names match in any case, while cookie, query and form
 * keys match exactly, and the first pair of a name wins. Query and form pairs are parsed again
 * from the raw text on every call.
 */
#include "server/RecordedRequest.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <ranges>

namespace shop::server {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> find(const NameValues& items, std::string_view name, bool anyCase) {
  auto it = std::ranges::find_if(
      items, [&](const auto& item) { return anyCase ? sameName(item.first, name) : item.first == name; });
  if (it == items.end()) return std::nullopt;
  return it->second;
}

NameValues decodePairs(std::string_view text) {
  NameValues items;
  for (auto piece : text | std::views::split('&')) {
    std::string pair(piece.begin(), piece.end());
    // Empty pieces, as in "a=1&&b=2" or after a trailing "&", are skipped.
    if (pair.empty()) continue;
    auto equals = pair.find('=');
    auto key = pair.substr(0, equals);
    // A piece without "=" gets an empty value, and only the first "=" splits: "a=b=c" gives key
    // "a" and value "b=c".
    auto value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
    // The true argument also turns "+" into a space.
    items.emplace_back(httplib::detail::decode_url(key, true), httplib::detail::decode_url(value, true));
  }
  return items;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  return find(headers, name, true);
}

std::optional<std::string> RecordedRequest::cookie(std::string_view name) const {
  return find(cookies, name, false);
}

NameValues RecordedRequest::queryItems() const {
  return decodePairs(query);
}

NameValues RecordedRequest::formItems() const {
  auto type = header("Content-Type").value_or("");
  // A prefix test, so "application/x-www-form-urlencoded; charset=utf-8" counts too; any other
  // body yields no items.
  if (!type.starts_with("application/x-www-form-urlencoded")) return {};
  return decodePairs(body);
}

std::optional<std::string> RecordedRequest::queryValue(std::string_view key) const {
  return find(queryItems(), key, false);
}

std::optional<std::string> RecordedRequest::formValue(std::string_view key) const {
  return find(formItems(), key, false);
}

}  // namespace shop::server
