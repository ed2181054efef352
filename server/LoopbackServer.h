#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/Hold.h"
#include "server/RecordedRequest.h"
#include "server/Reply.h"
#include "server/Route.h"

namespace shop::server {

class RequestLog;
class RouteTable;
class WireListener;

// An HTTP server on 127.0.0.1, scripted by routes and recording every request. Serves on its own threads.
// Unknown routes answer 404 with a JSON body; bodies over the cap answer 413 and are not recorded.
class LoopbackServer {
 public:
  static constexpr std::size_t kDefaultBodyCap = 8 * 1024 * 1024;

  explicit LoopbackServer(std::size_t bodyCap = kDefaultBodyCap);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds (0: a free port) and starts serving; throws std::runtime_error when the port cannot be bound.
  void start(int port = 0);
  // Lets held and delayed replies go, cuts open connections and joins the threads. Safe to call twice.
  void stop();
  // How long a kept-alive connection waits for its next request before the server closes it: httplib's five
  // seconds unless set before start.
  void setKeepAlive(std::chrono::seconds idle);

  int port() const;
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  std::string url(std::string_view pathAndQuery) const;

  // server.on("GET", "/store.json").reply(Reply::json(...));
  Route on(std::string method, std::string path);
  // server.onPattern("GET", "/orders/*.json"): "*" stands for one or more characters other than "/".
  Route onPattern(std::string method, std::string pattern);

  // On by default. A long-running server turns it off, so requests (passwords included) are not kept.
  void setRecording(bool on);

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(std::string_view path) const;
  // The time-out only ends a hang, as Hold::waitUntilHeld's.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::minutes(2)) const;
  void clearRequests();

 private:
  std::unique_ptr<RouteTable> routes_;
  std::unique_ptr<RequestLog> log_;
  std::atomic<bool> recording_ = true;
  std::unique_ptr<WireListener> listener_;
};

}  // namespace shop::server
