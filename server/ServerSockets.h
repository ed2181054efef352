#pragma once

#include <optional>

namespace shop::server {

// Cuts the accepted connections of a server in this process: those whose local port is `port`, and whose peer
// port is `peerPort` when one is given. The serving thread then fails its next read or write and closes.
void cutConnections(int port, std::optional<int> peerPort = std::nullopt);

}  // namespace shop::server
