/*
 * Finds a server's accepted connections by listing the process's open descriptors and shuts down
 * those whose local port is the given one.
 */
#include "server/ServerSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <string>

namespace shop::server {
namespace {

// The local port, or the remote one when peer is set, of an IPv4 socket. It is nullopt when the
// call fails, as for descriptors that are not sockets or not connected, or for another address
// family.
std::optional<int> portOf(int fd, bool peer) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(fd, raw, &length) : ::getsockname(fd, raw, &length)) != 0) return std::nullopt;
  if (address.ss_family != AF_INET) return std::nullopt;
  return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

}  // namespace

// httplib keeps its accepted sockets to itself, so they are found among the process's open descriptors.
void cutConnections(int port, std::optional<int> peerPort) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    auto name = entry.path().filename().string();
    int fd = -1;
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    auto remote = portOf(fd, true);
    // The peer is looked up first, so the listening socket, which has no peer, is never shut down.
    if (!remote || portOf(fd, false) != port) continue;
    if (peerPort && *remote != *peerPort) continue;
    ::shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace shop::server
