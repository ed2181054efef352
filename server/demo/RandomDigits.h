#pragma once

#include <cstddef>
#include <string>

namespace shop::server::demo {

// `count` decimal digits from the system's random source: captcha answers and SMS codes.
std::string randomDigits(std::size_t count);

}  // namespace shop::server::demo
