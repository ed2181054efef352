#pragma once

#include <optional>
#include <string>

namespace shop {

// A product is on pre-sale while the current Unix time in whole seconds is earlier than the integer value of its
// release_date; a missing or unreadable date is 0, so never. 64-bit seconds, so dates past 2038 work.
bool isPreSale(const std::optional<std::string>& releaseDate);

}  // namespace shop
