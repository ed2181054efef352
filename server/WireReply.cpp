/*
 * Turns a Reply into an httplib response. It first waits on the reply's hold and delay, then
 * either cuts the client's connection or sets a whole or chunked body.
 */
#include "server/WireReply.h"

#include <algorithm>
#include <memory>

#include "server/Pause.h"
#include "server/ServerSockets.h"

namespace shop::server {
namespace {

httplib::ContentProviderWithoutLength chunksOf(const Reply& reply, std::stop_token stop) {
  // The provider holds its own shared copy of the body, because httplib calls it while writing the
  // response, after sendReply has returned.
  auto body = std::make_shared<const std::string>(reply.body);
  return [body, size = std::max<std::size_t>(reply.chunkBytes, 1), every = reply.chunkInterval, stop](
             std::size_t offset, httplib::DataSink& sink) {
    // The first chunk goes out at once and each later one waits the interval. A 10-byte body in
    // 4-byte chunks writes at offsets 0, 4 and 8, the last of 2 bytes, then calls done. A
    // chunkBytes of 0 is raised to 1.
    if (offset > 0 && !pauseFor(stop, every)) return false;
    auto length = std::min(size, body->size() - offset);
    if (length > 0 && !sink.write(body->data() + offset, length)) return false;
    if (offset + length == body->size()) sink.done();
    return true;
  };
}

}  // namespace

void sendReply(const Reply& reply, const httplib::Request& request, httplib::Response& response, int port,
               std::stop_token stop) {
  // Short-circuits: a hold ended by a stop skips the delay. The cut reaches only the connection
  // from this request's peer port.
  bool answer = (!reply.hold || reply.hold->wait(stop)) && pauseFor(stop, reply.delay) && !reply.dropConnection;
  if (!answer) {
    cutConnections(port, request.remote_port);
    return;
  }
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (reply.chunked) {
    response.set_chunked_content_provider(reply.contentType, chunksOf(reply, stop));
  } else {
    response.set_content(reply.body, reply.contentType);
  }
}

}  // namespace shop::server
