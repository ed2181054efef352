/*
 * Wires a route table and a request log to a listener. While recording is on, each request the
 * listener reads is logged. It is then answered by the route table, or by a 404 JSON naming its
 * method and path when no route answers. The other methods pass straight through to the listener
 * or the log.
 */
#include "server/LoopbackServer.h"

#include "server/RequestLog.h"
#include "server/RouteTable.h"
#include "server/WireListener.h"

namespace shop::server {
namespace {

Reply notFound(const RecordedRequest& request) {
  return Reply::json({{"error", "no route"}, {"method", request.method}, {"path", request.path}}, 404);
}

}  // namespace

LoopbackServer::LoopbackServer(std::size_t bodyCap)
    : routes_(std::make_unique<RouteTable>()),
      log_(std::make_unique<RequestLog>()),
      listener_(std::make_unique<WireListener>(bodyCap, [this](const RecordedRequest& request) {
        // recording_ is atomic, so a change made from the test thread is seen by the serving
        // threads.
        if (recording_) log_->add(request);
        return routes_->answer(request).value_or(notFound(request));
      })) {}

LoopbackServer::~LoopbackServer() {
  // Stops the listener's threads before the members are destroyed, so no handler runs against a
  // destroyed table or log.
  stop();
}

void LoopbackServer::start(int port) {
  listener_->start(port);
}

void LoopbackServer::stop() {
  listener_->stop();
}

void LoopbackServer::setKeepAlive(std::chrono::seconds idle) {
  listener_->setKeepAlive(idle);
}

int LoopbackServer::port() const {
  return listener_->port();
}

std::string LoopbackServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port());
}

std::string LoopbackServer::url(std::string_view pathAndQuery) const {
  return baseUrl() + std::string(pathAndQuery);
}

Route LoopbackServer::on(std::string method, std::string path) {
  return Route(*routes_, std::move(method), std::move(path));
}

Route LoopbackServer::onPattern(std::string method, std::string pattern) {
  return Route(*routes_, std::move(method), PathPattern(std::move(pattern)));
}

void LoopbackServer::setRecording(bool on) {
  recording_ = on;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  return log_->all();
}

std::vector<RecordedRequest> LoopbackServer::requestsTo(std::string_view path) const {
  return log_->to(path);
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return log_->waitFor(count, timeout);
}

void LoopbackServer::clearRequests() {
  log_->clear();
}

}  // namespace shop::server
