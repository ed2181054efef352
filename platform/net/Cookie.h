#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

struct Cookie {
  std::string name;
  std::string value;
  std::string domain;  // a leading "." when it applies to subdomains too
  std::string path = "/";
  bool secure = false;
  bool httpOnly = false;
  std::optional<std::int64_t> expires;  // Unix seconds; none for a session cookie

  bool operator==(const Cookie&) const = default;
};

}  // namespace kit
