#pragma once

#include <memory>

#include "platform/device/Prompter.h"
#include "platform/device/ScriptedWeChatClient.h"

namespace kit {

class HttpClient;

// The WeChat client for a person running the app on the desktop: a payment becomes a question (pay, cancel,
// fail, or come back by hand; the request's values are never shown). On pay it first tells the shop server's
// payment notification address, when the settings name one, so that a development server marks the order paid.
// Make it with std::make_shared: answers that come after it is gone are dropped.
class DesktopWeChatClient : public ScriptedWeChatClient, public std::enable_shared_from_this<DesktopWeChatClient> {
 public:
  static constexpr const char* kTopic = "wechat-pay";

  // Without an HTTP client no server is told.
  DesktopWeChatClient(std::shared_ptr<Prompter> prompter, std::shared_ptr<HttpClient> http);

  bool send(const WeChatPayRequest& request) override;

 private:
  void answered(const WeChatPayRequest& request, const std::string& choice);
  void notifyServerThenAnswer(const WeChatPayRequest& request);

  std::shared_ptr<Prompter> prompter_;
  std::shared_ptr<HttpClient> http_;
};

}  // namespace kit
