/*
 * Builds a RecordedRequest from httplib's parsed request: method, path, target, the query after
 * the first '?', and the given body and parts. Headers are kept without those httplib adds, and
 * cookies are split out of every Cookie header.
 */
#include "server/WireRequest.h"

#include <strings.h>

#include <array>
#include <ranges>
#include <string_view>

namespace shop::server {
namespace {

// httplib files the peer's addresses among the headers; they never came on the wire.
constexpr std::array kAddedHeaders{"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

// Strips spaces and tabs at both ends; all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Appends each ';'-separated pair in order and keeps duplicates. Only the first '=' splits, so
// "a=1; b; c = x=y" gives a/1, b/empty and c/x=y.
void addCookies(std::string_view header, NameValues& cookies) {
  for (auto piece : header | std::views::split(';')) {
    auto pair = trimmed(std::string_view(piece.begin(), piece.end()));
    if (pair.empty()) continue;
    auto equals = pair.find('=');
    auto value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    cookies.emplace_back(trimmed(pair.substr(0, equals)), trimmed(value));
  }
}

}  // namespace

RecordedRequest recordedRequestFrom(const httplib::Request& request, std::string body,
                                    std::vector<RecordedRequest::Part> parts) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path;
  recorded.target = request.target;
  if (auto mark = request.target.find('?'); mark != std::string::npos) recorded.query = request.target.substr(mark + 1);
  recorded.body = std::move(body);
  recorded.parts = std::move(parts);
  for (const auto& [name, value] : request.headers) {
    // Added header names must match exactly here, while Cookie is recognised in any letter case.
    if (std::ranges::find(kAddedHeaders, name) != kAddedHeaders.end()) continue;
    recorded.headers.emplace_back(name, value);
    if (::strcasecmp(name.c_str(), "Cookie") == 0) addCookies(value, recorded.cookies);
  }
  return recorded;
}

}  // namespace shop::server
