#pragma once

#include <string_view>

namespace shop {

// True when the ICU pattern matches the whole text, as the phone's pattern predicates did; a pattern that does
// not compile matches nothing.
bool wholeTextMatches(std::string_view pattern, std::string_view text);

}  // namespace shop
