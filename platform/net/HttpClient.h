#pragma once

#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace kit {

// Sends requests without blocking the main thread and hands each reply back on the main run loop.
class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;
  using ActivityObserver = std::function<void(bool active)>;

  virtual ~HttpClient() = default;

  virtual void send(HttpRequest request, Completion completion) = 0;
  // Seconds during which nothing is received before a transfer fails; 15 by default.
  virtual void setTimeout(double seconds) = 0;
  // Seconds a transfer may take in all, however its bytes trickle in; a few minutes by default. Clients whose
  // replies come at once ignore it.
  virtual void setDeadline(double) {}
  // Requests sent and not yet completed.
  virtual int activeCount() const = 0;
  // Told on the main loop when the count leaves or reaches zero (the network-activity indicator).
  virtual void setActivityObserver(ActivityObserver observer) = 0;
};

}  // namespace kit
