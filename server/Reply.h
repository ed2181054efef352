#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "server/Hold.h"

namespace shop::server {

// What the server answers, and how it goes out on the wire.
struct Reply {
  int status = 200;
  // Sent in this order; a name may repeat (several Set-Cookie).
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;

  std::chrono::milliseconds delay{0};  // before anything is sent
  bool chunked = false;                // body sent with chunked encoding, no Content-Length
  std::size_t chunkBytes = 64 * 1024;
  std::chrono::milliseconds chunkInterval{0};  // pause between chunks
  bool dropConnection = false;                 // the request is read, then the connection closes with no reply
  std::optional<Hold> hold;                    // nothing is sent until the hold is released

  static Reply json(const kit::Json& body, int status = 200);
  static Reply text(std::string body, std::string contentType = "text/plain; charset=utf-8", int status = 200);
  static Reply withStatus(int status);  // empty body
  static Reply dropped();
  static Reply ofSize(std::size_t bytes);  // a chunked body of that many filler bytes

  Reply& withHeader(std::string name, std::string value);
  Reply& withCookie(std::string setCookie);  // one more Set-Cookie header, e.g. "sid=1; Path=/"
  Reply& delayedBy(std::chrono::milliseconds delay);
  Reply& dripped(std::size_t bytes, std::chrono::milliseconds every);  // chunked, `bytes` at a time
  Reply& heldBy(Hold hold);
};

}  // namespace shop::server
