#pragma once

#include <string>

namespace shop::server::testing {

// Sends `request` as is on a fresh connection to 127.0.0.1:port and returns every byte read until the server
// closes it (or nothing comes for two minutes, which only ends a hang).
std::string exchange(int port, const std::string& request);

// A client still writing when the server refuses its body must get EPIPE, not a signal.
void blockBrokenPipeOnThisThread();

}  // namespace shop::server::testing
