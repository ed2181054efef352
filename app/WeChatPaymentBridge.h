#pragma once

#include "platform/device/WeChatAnswer.h"

namespace shop {

class AppDelegate;

// The delegate's side of a WeChat payment: the pending flag and the order screen's continuation.
// A stand-in until the bridge itself is written: it settles the pending flag only as activation needs.
class WeChatPaymentBridge {
 public:
  explicit WeChatPaymentBridge(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  void weChatAnswered(const kit::WeChatAnswer& answer);
  // A payment still pending when the person comes back is read from the server: the continuation hears YES.
  void applicationDidBecomeActive();

 private:
  AppDelegate& appDelegate_;
};

}  // namespace shop
