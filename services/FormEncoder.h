#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Request.h"

namespace shop {

// The one encoding of parameters, for form bodies, queries and multipart fields alike.
class FormEncoder {
 public:
  using Pair = std::pair<std::string, std::string>;

  // Ascending keys; a list gives one "key[]" pair per element, in list order.
  static std::vector<Pair> pairs(const Parameters& parameters);
  // "key=value&..." with "[", "]" and "." kept in keys and values percent-escaped (UTF-8).
  static std::string encode(const Parameters& parameters);
  // The address with the encoded parameters as its query; unchanged when there are none.
  static std::string withQuery(const std::string& address, const Parameters& parameters);
  // Percent-escapes every byte but the unreserved characters and those in keep.
  static std::string escape(std::string_view text, std::string_view keep = {});
};

}  // namespace shop
