#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

namespace kit {

// One part of a multipart body; a part without a file name is a plain form field.
struct HttpPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  Bytes body;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;             // the complete address, query included
  std::string contentType;     // of body
  Bytes body;
  std::vector<HttpPart> parts;  // a multipart POST when not empty
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace kit
