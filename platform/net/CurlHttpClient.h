#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpClient.h"

namespace kit {

// HttpClient over a libcurl multi handle driven on the given loop's own thread: the loop waits on the transfers'
// sockets, and completions are posted to it. send() from another thread hands the request to the loop first.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(std::shared_ptr<CookieStore> cookies, std::shared_ptr<RunLoop> loop = RunLoop::main());
  ~CurlHttpClient() override;

  void send(HttpRequest request, Completion completion) override;
  void setTimeout(double seconds) override;
  void setDeadline(double seconds) override;
  // Replies larger than this fail while they are received; for the transfers sent from then on.
  void setMaxReplyBytes(std::size_t bytes);
  int activeCount() const override;
  void setActivityObserver(ActivityObserver observer) override;

  static constexpr std::size_t kDefaultMaxReplyBytes = 32u << 20;
  static constexpr double kDefaultDeadline = 300;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kit
