/*
 * Factory functions and chainable setters for a Reply; each setter changes the reply in place and
 * returns it.
 */
#include "server/Reply.h"

#include <algorithm>

namespace shop::server {

Reply Reply::json(const kit::Json& body, int status) {
  Reply reply;
  reply.status = status;
  // The content type stays at the JSON default.
  reply.body = body.dump();
  return reply;
}

Reply Reply::text(std::string body, std::string contentType, int status) {
  Reply reply;
  reply.status = status;
  reply.contentType = std::move(contentType);
  reply.body = std::move(body);
  return reply;
}

Reply Reply::withStatus(int status) {
  Reply reply;
  reply.status = status;
  return reply;
}

Reply Reply::dropped() {
  Reply reply;
  reply.dropConnection = true;
  return reply;
}

Reply Reply::ofSize(std::size_t bytes) {
  // Filler bytes, sent in the default 64 KiB chunks unless dripped changes that.
  Reply reply = text(std::string(bytes, 'x'), "application/octet-stream");
  reply.chunked = true;
  return reply;
}

Reply& Reply::withHeader(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

Reply& Reply::withCookie(std::string setCookie) {
  return withHeader("Set-Cookie", std::move(setCookie));
}

Reply& Reply::delayedBy(std::chrono::milliseconds pause) {
  delay = pause;
  return *this;
}

Reply& Reply::dripped(std::size_t bytes, std::chrono::milliseconds every) {
  chunked = true;
  // Clamped to at least one byte, so dripped(0, ...) sends one byte per chunk.
  chunkBytes = std::max<std::size_t>(bytes, 1);
  chunkInterval = every;
  return *this;
}

Reply& Reply::heldBy(Hold gate) {
  // Hold copies share one state, so the caller's copy still opens this gate.
  hold = std::move(gate);
  return *this;
}

}  // namespace shop::server
