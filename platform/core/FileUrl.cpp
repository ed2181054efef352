#include "platform/core/FileUrl.h"

#include <cctype>

namespace kit {

namespace {
constexpr std::string_view kScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";
constexpr char kHex[] = "0123456789ABCDEF";

bool keptAsIs(unsigned char c) {
  return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string fileUrl(std::string_view absolutePath) {
  std::string url(kScheme);
  for (const char c : absolutePath) {
    const auto byte = static_cast<unsigned char>(c);
    if (keptAsIs(byte)) {
      url += c;
    } else {
      // Each other byte becomes "%" and two uppercase hex digits: a space gives "%20", and the
      // UTF-8 bytes of "é" give "%C3%A9".
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

std::optional<std::string> filePathOfUrl(std::string_view url) {
  if (!url.starts_with(kScheme)) return std::nullopt;
  url.remove_prefix(kScheme.size());
  // Only an empty host or "localhost" is accepted; any other host leaves no "/" here and is
  // refused.
  if (url.starts_with(kLocalHost)) url.remove_prefix(kLocalHost.size());
  if (!url.starts_with('/')) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    // Both digits must be present and be hex in either case: "/a%2" and "/a%zz" give none.
    const int high = i + 2 < url.size() ? hexValue(url[i + 1]) : -1;
    const int low = i + 2 < url.size() ? hexValue(url[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace kit
