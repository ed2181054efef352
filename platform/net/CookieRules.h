#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Cookie.h"

namespace kit::cookie_rules {

// The parts of an address that decide which cookies it carries.
struct Target {
  std::string scheme;  // lower case
  std::string host;    // lower case
  std::string path;
};

std::optional<Target> targetOf(const std::string& url);

// Domain (host-only or with subdomains), path prefix, secure and expiry, as a browser matches them.
bool matches(const Cookie& cookie, const Target& target, std::int64_t now);

// A cookie as one line of the Netscape cookie-file format libcurl reads and lists; none when a field
// could break the line (tabs, line breaks) or the cookie has no name or domain.
std::optional<std::string> toNetscapeLine(const Cookie& cookie);
std::optional<Cookie> fromNetscapeLine(std::string_view line);

}  // namespace kit::cookie_rules
