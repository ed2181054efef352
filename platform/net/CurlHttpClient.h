#pragma once

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpClient.h"

namespace kit {

// HttpClient over a libcurl multi handle on one worker thread. Completions are posted to the given loop.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(std::shared_ptr<CookieStore> cookies, std::shared_ptr<RunLoop> loop = RunLoop::main());
  ~CurlHttpClient() override;

  void send(HttpRequest request, Completion completion) override;
  void setTimeout(double seconds) override;
  int activeCount() const override;
  void setActivityObserver(ActivityObserver observer) override;

  // Replies larger than this fail while they are received.
  static constexpr std::size_t kMaxReplyBytes = 32u << 20;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kit
