#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/RecordedRequest.h"

namespace shop::server::demo::request_values {

// A positive id written in decimal digits only.
std::optional<std::int64_t> id(std::string_view text);
// Every id sent under `key` or `key[]`, in order; none when one of them is no id.
std::optional<std::vector<std::int64_t>> formIds(const RecordedRequest& request, std::string_view key);
// The "page" of the query read as its leading number, as a client would; 1 when that is below 1 or missing.
int page(const RecordedRequest& request);

}  // namespace shop::server::demo::request_values
