/*
 * Raw socket helpers for the server tests. exchange writes one request over a new IPv4 loopback
 * TCP connection and reads until the stream ends, and blockBrokenPipeOnThisThread masks SIGPIPE
 * for the calling thread.
 */
#include "tests/server/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace shop::server::testing {

std::string exchange(int port, const std::string& request) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // A 120-second receive timeout makes a blocked recv return -1, which ends the read loop.
  timeval timeout{.tv_sec = 120, .tv_usec = 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot connect");
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string response;
  char buffer[4096];
  // The loop stops when recv returns 0 on an orderly close or -1 on an error or timeout. Bytes
  // read before that are kept.
  for (ssize_t got; (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;) response.append(buffer, got);
  ::close(fd);
  return response;
}

void blockBrokenPipeOnThisThread() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // pthread_sigmask changes only the calling thread's mask.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace shop::server::testing
