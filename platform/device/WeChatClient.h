#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/device/WeChatAnswer.h"

namespace kit {

// What the WeChat client needs to take a payment. Never logged: the sign proves the order.
struct WeChatPayRequest {
  std::string openId;
  std::string partnerId;
  std::string prepayId;
  std::string nonce;
  std::int64_t timeStamp = 0;
  std::string package;
  std::string sign;

  bool operator==(const WeChatPayRequest&) const = default;
};

// The WeChat client library: registration, the payment request, and the URL the WeChat client hands back.
class WeChatClient {
 public:
  virtual ~WeChatClient() = default;

  // The process's library; a scripted one until the shop program or a test installs another.
  static std::shared_ptr<WeChatClient> current();
  static void setCurrent(std::shared_ptr<WeChatClient> client);

  virtual bool registerApp(const std::string& appId) = 0;
  // Hands the request to the WeChat client, which takes the person there; false when it could not.
  virtual bool send(const WeChatPayRequest& request) = 0;
  // When the URL is the WeChat client's hand-back, tells the listener its answer (before returning) and
  // answers true.
  virtual bool handleOpenUrl(const std::string& url, WeChatListener& listener) = 0;
};

}  // namespace kit
