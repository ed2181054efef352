#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shop::server {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// A request as it came on the wire.
struct RecordedRequest {
  struct Part {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string body;
  };

  std::string method;       // "GET", "POST", ...
  std::string path;         // percent-decoded, without the query
  std::string target;       // the request target exactly as sent
  std::string query;        // raw, as sent, without '?'
  std::string body;         // raw bytes as sent; empty for multipart, whose parts are below
  NameValues headers;       // grouped by name (case-insensitive order), values as sent
  NameValues cookies;       // the Cookie header, in its order
  std::vector<Part> parts;  // multipart parts in their order

  std::optional<std::string> header(std::string_view name) const;  // first of that name, any case
  std::optional<std::string> cookie(std::string_view name) const;

  // Decoded key/value pairs in the order sent.
  NameValues queryItems() const;
  NameValues formItems() const;  // from an application/x-www-form-urlencoded body
  std::optional<std::string> queryValue(std::string_view key) const;
  std::optional<std::string> formValue(std::string_view key) const;
};

}  // namespace shop::server
