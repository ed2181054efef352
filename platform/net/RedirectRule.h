#pragma once

#include <optional>
#include <string>

namespace kit {

// Which redirects the HTTP client follows: never from https down to http, and never a request with a body
// (anything but GET) to another origin, where the body, a password say, would go to a host it was not meant for.
class RedirectRule {
 public:
  // Why the hop from `from` to `location` (absolute or relative to `from`) is refused; nothing when allowed.
  static std::optional<std::string> refusal(const std::string& from, const std::string& location, bool hasBody);
};

}  // namespace kit
