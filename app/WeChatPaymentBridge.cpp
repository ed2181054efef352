/*
 * Any answer clears the delegate's pending-payment flag. On activation, a still-pending payment's
 * continuation, if one is set, first hears true.
 */
#include "app/WeChatPaymentBridge.h"

#include "app/AppDelegate.h"

namespace shop {

void WeChatPaymentBridge::weChatAnswered(const kit::WeChatAnswer&) {
  appDelegate_.setIsWeChatPay(false);
}

void WeChatPaymentBridge::applicationDidBecomeActive() {
  if (appDelegate_.isWeChatPay() && appDelegate_.weChatBlock()) appDelegate_.weChatBlock()(true);
  appDelegate_.setIsWeChatPay(false);
}

}  // namespace shop
