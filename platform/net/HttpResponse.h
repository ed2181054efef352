#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

namespace kit {

struct HttpResponse {
  long status = 0;            // 0 when no reply arrived
  std::optional<Bytes> body;  // absent when no reply arrived
  std::vector<std::pair<std::string, std::string>> headers;
  std::string error;  // the transport failure, empty when a reply arrived whole

  bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace kit
