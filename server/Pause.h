#pragma once

#include <chrono>
#include <stop_token>

namespace shop::server {

// Sleeps for `duration` unless a stop is asked for first; true when the whole pause passed.
bool pauseFor(std::stop_token stop, std::chrono::milliseconds duration);

}  // namespace shop::server
