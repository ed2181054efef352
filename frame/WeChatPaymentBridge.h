#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/WeChatAnswer.h"
#include "platform/device/WeChatClient.h"
#include "services/models/Object_WeChatInfo.h"

namespace shop {

class AppDelegate;

// The delegate's side of a WeChat payment: the request handed to the WeChat client, the pending flag, and the
// order screen's continuation, which hears the outcome once, from the WeChat client's answer or, when the person
// comes back by hand, from the app becoming active. Its state is the delegate's isWeChatPay, openID and
// weChatBlock. Main thread only.
class WeChatPaymentBridge {
 public:
  static constexpr char kPackage[] = "Sign=WXPay";

  explicit WeChatPaymentBridge(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  // Hands the payment to the WeChat client and marks it pending; without parameters it only logs.
  void sendPay(const std::optional<Object_WeChatInfo>& info);
  // Any answer ends the pending payment. A payment's outcome goes to the continuation, a share's to the HUD.
  void weChatAnswered(const kit::WeChatAnswer& answer);
  // Back without an answer while a payment is pending: the continuation hears success, meaning "ask the server".
  void applicationDidBecomeActive();

  static kit::WeChatPayRequest payRequest(const Object_WeChatInfo& info, const std::string& openID);

  // A continuation that reaches its screen weakly and does nothing once the screen is gone.
  template <class Screen>
  static std::function<void(bool)> continuation(const std::shared_ptr<Screen>& screen,
                                                void (Screen::*outcome)(bool success)) {
    return [weak = std::weak_ptr<Screen>(screen), outcome](bool success) {
      if (const auto alive = weak.lock()) std::invoke(outcome, *alive, success);
    };
  }

 private:
  void continueWith(bool success) const;

  AppDelegate& appDelegate_;
};

}  // namespace shop
