#pragma once

#include <httplib.h>

#include <chrono>

namespace shop::server::testing {

// An httplib client of a server on this machine. Its time-outs (httplib's own are a few seconds) only end a hang:
// a busy machine may keep the server's threads waiting that long.
inline httplib::Client loopbackClient(int port) {
  httplib::Client client("127.0.0.1", port);
  constexpr std::chrono::minutes kHangLimit{2};
  client.set_connection_timeout(kHangLimit);
  client.set_read_timeout(kHangLimit);
  client.set_write_timeout(kHangLimit);
  return client;
}

}  // namespace shop::server::testing
