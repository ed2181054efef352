#include "server/WireListener.h"

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <limits>
#include <stdexcept>

#include "platform/core/Json.h"
#include "server/ServerSockets.h"
#include "server/WireReply.h"
#include "server/WireRequest.h"

namespace shop::server {
namespace {

constexpr std::size_t kServingThreads = 16;
constexpr const char* kHost = "127.0.0.1";

// A peer that hangs up mid-reply must not raise SIGPIPE; the serving threads inherit this mask.
void blockBrokenPipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

WireListener::WireListener(std::size_t bodyCap, Responder responder)
    : bodyCap_(bodyCap), responder_(std::move(responder)) {
  http_.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
  http_.set_payload_max_length(bodyCap_);
  // httplib closes a connection after five requests by default: a client would pay a new connect every sixth.
  http_.set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
  // Without httplib's SO_REUSEPORT, so a second server asking for a port in use is refused rather than handed half
  // of the first one's connections.
  http_.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http_.set_tcp_nodelay(true);  // else the body write waits on the peer's delayed ack: 40 ms per kept-alive request
  httplib::Server::Handler plain = [this](const auto& request, auto& response) { serve(request, response, {}, {}); };
  httplib::Server::HandlerWithContentReader reading = [this](const auto& request, auto& response, const auto& reader) {
    serveWithBody(request, response, reader);
  };
  const std::string any = ".*";
  http_.Get(any, plain).Options(any, plain);
  http_.Post(any, plain).Put(any, plain).Patch(any, plain).Delete(any, plain);
  http_.Post(any, reading).Put(any, reading).Patch(any, reading).Delete(any, reading);
}

WireListener::~WireListener() {
  stop();
}

void WireListener::start(int port) {
  if (thread_.joinable()) throw std::logic_error("the server is already started");
  port_ = port == 0 ? http_.bind_to_any_port(kHost) : (http_.bind_to_port(kHost, port) ? port : -1);
  if (port_ <= 0) throw std::runtime_error("cannot bind " + std::string(kHost) + ":" + std::to_string(port));
  thread_ = std::thread([this] {
    blockBrokenPipe();
    http_.listen_after_bind();
    finished_ = true;
  });
  // httplib's stop() does nothing until the loop runs.
  while (!http_.is_running() && !finished_) std::this_thread::yield();
}

void WireListener::stop() {
  if (!thread_.joinable()) return;
  stop_.request_stop();
  http_.stop();
  // Idle kept-alive connections would otherwise hold their threads until httplib's keep-alive time-out.
  cutConnections(port_);
  thread_.join();
}

void WireListener::setKeepAlive(std::chrono::seconds idle) {
  http_.set_keep_alive_timeout(idle.count());
}

void WireListener::serve(const httplib::Request& request, httplib::Response& response, std::string body,
                         std::vector<RecordedRequest::Part> parts) {
  auto reply = responder_(recordedRequestFrom(request, std::move(body), std::move(parts)));
  sendReply(reply, request, response, port_, stop_.get_token());
}

void WireListener::serveWithBody(const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
  std::string body;
  std::vector<RecordedRequest::Part> parts;
  std::size_t total = 0;
  bool tooLarge = false;
  auto take = [&](std::string& into, const char* data, std::size_t length) {
    total += length;
    tooLarge = total > bodyCap_;
    if (!tooLarge) into.append(data, length);
    return !tooLarge;
  };
  bool read = request.is_multipart_form_data()
                  ? reader(
                        [&](const httplib::MultipartFormData& part) {
                          parts.push_back({part.name, part.filename, part.content_type, {}});
                          return true;
                        },
                        [&](const char* data, std::size_t length) { return take(parts.back().body, data, length); })
                  : reader([&](const char* data, std::size_t length) { return take(body, data, length); });
  if (!read) return refuse(response, tooLarge || response.status == 413 ? 413 : 400);
  serve(request, response, std::move(body), std::move(parts));
}

void WireListener::refuse(httplib::Response& response, int status) const {
  response.status = status;
  response.set_header("Connection", "close");
  kit::Json error{{"error", status == 413 ? "body too large" : "unreadable body"}, {"limit", bodyCap_}};
  response.set_content(error.dump(), "application/json; charset=utf-8");
}

}  // namespace shop::server
