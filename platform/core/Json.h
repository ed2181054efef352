#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace kit {

// Member order is kept as it arrived: the reply rules pick "the first member".
using Json = nlohmann::ordered_json;

using Bytes = std::vector<std::uint8_t>;

}  // namespace kit
