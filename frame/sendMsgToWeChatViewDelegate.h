#pragma once

#include <optional>

#include "services/models/Object_WeChatInfo.h"

namespace shop {

// Who takes a WeChat payment off the order screen's hands: the application delegate.
class sendMsgToWeChatViewDelegate {
 public:
  virtual ~sendMsgToWeChatViewDelegate() = default;
  // None when the server's reply held no payment parameters.
  virtual void sendPay(const std::optional<Object_WeChatInfo>& info) = 0;
};

}  // namespace shop
