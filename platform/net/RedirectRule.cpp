/*
 * Decides whether a redirect hop may be followed by parsing both addresses with libcurl's URL API
 * and comparing their scheme, host and port.
 */
#include "platform/net/RedirectRule.h"

#include <curl/curl.h>

#include <memory>

namespace kit {

namespace {
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;

  bool operator==(const Origin&) const = default;
};

// Any failure to read a part, such as a part the address lacks, gives an empty string, so two
// absent parts compare equal.
std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(url, which, &value, flags) != CURLUE_OK) return {};
  std::string text = value;
  curl_free(value);
  return text;
}

Origin originOf(CURLU* url) {
  return {part(url, CURLUPART_SCHEME), part(url, CURLUPART_HOST), part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}
}  // namespace

std::optional<std::string> RedirectRule::refusal(const std::string& from, const std::string& location, bool hasBody) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (curl_url_set(url.get(), CURLUPART_URL, from.c_str(), 0) != CURLUE_OK) return "redirect from a bad address";
  const Origin source = originOf(url.get());
  // Setting a relative address on a handle that holds one resolves it, as a browser would.
  if (curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return "redirect to a bad address";
  const Origin target = originOf(url.get());
  if (source.scheme == "https" && target.scheme != "https") return "refused a redirect from https to http";
  if (hasBody && !(source == target)) return "refused to send the request's body to another site";
  return std::nullopt;
}

}  // namespace kit
