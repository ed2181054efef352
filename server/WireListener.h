#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "server/RecordedRequest.h"
#include "server/Reply.h"

namespace shop::server {

// httplib's server with one catch-all handler per method: reads each request whole (raw body, parts in order),
// asks the responder for a reply and sends it.
class WireListener {
 public:
  using Responder = std::function<Reply(const RecordedRequest&)>;

  WireListener(std::size_t bodyCap, Responder responder);
  ~WireListener();
  WireListener(const WireListener&) = delete;
  WireListener& operator=(const WireListener&) = delete;

  void start(int port);
  void stop();
  // How long a kept-alive connection waits for its next request; before start.
  void setKeepAlive(std::chrono::seconds idle);
  int port() const { return port_; }

 private:
  void serve(const httplib::Request& request, httplib::Response& response, std::string body,
             std::vector<RecordedRequest::Part> parts);
  void serveWithBody(const httplib::Request& request, httplib::Response& response,
                     const httplib::ContentReader& reader);
  void refuse(httplib::Response& response, int status) const;

  std::size_t bodyCap_;
  Responder responder_;
  httplib::Server http_;
  std::thread thread_;
  std::stop_source stop_;
  std::atomic<bool> finished_ = false;
  int port_ = 0;
};

}  // namespace shop::server
