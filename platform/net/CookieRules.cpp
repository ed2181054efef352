/*
 * Decides which cookies an address carries and converts cookies to and from the tab-separated
 * lines of libcurl's jar. targetOf lowers scheme and host, and domainMatches lowers the cookie's
 * domain, so matches compares both in one case. A session cookie is written with expiry 0 and read
 * back from 0 as a session cookie.
 */
#include "platform/net/CookieRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace kit::cookie_rules {

namespace {
// libcurl marks an HttpOnly cookie with this prefix on its line; it is stripped before splitting
// so that field 0 stays the domain.
constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Copies the part out and frees libcurl's buffer; none when libcurl cannot give that part.
std::optional<std::string> urlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

// Without a leading dot only the exact host matches. '.example.com' matches 'example.com' and,
// through the suffix that keeps the dot, 'a.example.com', but not 'badexample.com'.
bool domainMatches(const std::string& cookieDomain, const std::string& host) {
  const std::string domain = lowered(cookieDomain);
  if (!domain.starts_with('.')) return host == domain;
  const std::string_view bare = std::string_view(domain).substr(1);
  return host == bare || host.ends_with(domain);
}

// Cookie path '/docs' matches '/docs' and '/docs/a' but not '/docsx'; a cookie path ending in '/'
// matches everything under it.
bool pathMatches(const std::string& cookiePath, const std::string& path) {
  if (!path.starts_with(cookiePath)) return false;
  return path.size() == cookiePath.size() || cookiePath.ends_with('/') || path[cookiePath.size()] == '/';
}

bool fitsOnALine(std::string_view field) {
  return field.find_first_of("\t\r\n") == std::string_view::npos;
}

// Adjacent tabs yield an empty field, so a line with an empty value still has seven fields.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}
}  // namespace

std::optional<Target> targetOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = urlPart(handle.get(), CURLUPART_SCHEME);
  auto host = urlPart(handle.get(), CURLUPART_HOST);
  auto path = urlPart(handle.get(), CURLUPART_PATH);
  if (!scheme || !host || !path) return std::nullopt;
  return Target{lowered(*scheme), lowered(*host), *path};
}

// An expiry equal to now already counts as expired.
bool matches(const Cookie& cookie, const Target& target, std::int64_t now) {
  if (cookie.expires && *cookie.expires <= now) return false;
  if (cookie.secure && target.scheme != "https") return false;
  return domainMatches(cookie.domain, target.host) && pathMatches(cookie.path, target.path);
}

// A tab or line break in a field would shift or split the line's fields. The second field, the
// subdomain flag, follows the domain's leading dot.
std::optional<std::string> toNetscapeLine(const Cookie& cookie) {
  if (cookie.name.empty() || cookie.domain.empty()) return std::nullopt;
  for (const std::string* field : {&cookie.name, &cookie.value, &cookie.domain, &cookie.path}) {
    if (!fitsOnALine(*field)) return std::nullopt;
  }
  std::string line = cookie.httpOnly ? std::string(kHttpOnlyPrefix) : std::string();
  line += cookie.domain + '\t' + (cookie.domain.starts_with('.') ? "TRUE" : "FALSE") + '\t';
  line += (cookie.path.empty() ? std::string("/") : cookie.path) + '\t' + (cookie.secure ? "TRUE" : "FALSE") + '\t';
  line += std::to_string(cookie.expires.value_or(0)) + '\t' + cookie.name + '\t' + cookie.value;
  return line;
}

// The expiry must be a whole integer with nothing after it; the subdomain flag in field 1 is not
// read, as the domain's leading dot carries it.
std::optional<Cookie> fromNetscapeLine(std::string_view line) {
  Cookie cookie;
  if (line.starts_with(kHttpOnlyPrefix)) {
    cookie.httpOnly = true;
    line.remove_prefix(kHttpOnlyPrefix.size());
  }
  const auto fields = splitTabs(line);
  if (fields.size() != 7) return std::nullopt;
  std::int64_t expires = 0;
  const auto [end, error] = std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), expires);
  if (error != std::errc() || end != fields[4].data() + fields[4].size()) return std::nullopt;
  cookie.domain = fields[0];
  cookie.path = fields[2];
  cookie.secure = fields[3] == "TRUE";
  if (expires != 0) cookie.expires = expires;
  cookie.name = fields[5];
  cookie.value = fields[6];
  return cookie;
}

}  // namespace kit::cookie_rules
