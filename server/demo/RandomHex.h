#pragma once

#include <cstddef>
#include <string>

namespace shop::server::demo {

// `digits` lower-case hexadecimal digits from the system's random source: session ids, tokens, prepay ids.
std::string randomHex(std::size_t digits);

}  // namespace shop::server::demo
