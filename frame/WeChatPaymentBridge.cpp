/*
 * sendPay builds the request from the server's parameters and the delegate's openID, sets
 * isWeChatPay and hands the request to the WeChat client. Whichever comes first clears the flag:
 * the client's answer through weChatAnswered, or applicationDidBecomeActive, which passes success
 * when the payment is still pending. Both report through continueWith, which calls the delegate's
 * weChatBlock if one is set.
 */
#include "frame/WeChatPaymentBridge.h"

#include "frame/AppDelegate.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/ui/ProgressHud.h"

namespace shop {

void WeChatPaymentBridge::sendPay(const std::optional<Object_WeChatInfo>& info) {
  // Returns before isWeChatPay is set, so the pending flag is left as it was.
  if (!info || !info->isComplete()) {
    kit::Log::error("服务器返回错误");
    return;
  }
  const auto request = payRequest(*info, appDelegate_.openID());
  appDelegate_.setIsWeChatPay(true);
  kit::WeChatClient::current()->send(request);
}

kit::WeChatPayRequest WeChatPaymentBridge::payRequest(const Object_WeChatInfo& info, const std::string& openID) {
  // Absent fields go out as empty texts.
  return {.openId = openID,
          .partnerId = info.partnerid.value_or(""),
          .prepayId = info.prepayid.value_or(""),
          .nonce = info.noncestr.value_or(""),
          .timeStamp = kit::text::integerValue(info.timestamp.value_or("")),
          .package = kPackage,
          .sign = info.sign.value_or("")};
}

void WeChatPaymentBridge::weChatAnswered(const kit::WeChatAnswer& answer) {
  // Cleared before anything else, so a later becoming-active does not report a second outcome.
  appDelegate_.setIsWeChatPay(false);
  const bool succeeded = answer.errorCode == kit::WeChatAnswer::kSuccess;
  switch (answer.kind) {
    case kit::WeChatAnswer::Kind::SharedMessage:
      if (succeeded) {
        kit::ProgressHud::shared().showSuccess("分享成功");
      } else {
        kit::ProgressHud::shared().showError("分享失败");
      }
      return;
    case kit::WeChatAnswer::Kind::Payment:
      if (succeeded) {
        kit::Log::info("支付成功－PaySuccess，retcode = " + std::to_string(answer.errorCode));
      } else {
        kit::Log::error("错误，retcode = " + std::to_string(answer.errorCode) + ", retstr = " + answer.errorText);
      }
      continueWith(succeeded);
      return;
    // Other answers clear the flag and report nothing.
    case kit::WeChatAnswer::Kind::Other:
      return;
  }
}

void WeChatPaymentBridge::applicationDidBecomeActive() {
  if (appDelegate_.isWeChatPay()) continueWith(true);
  appDelegate_.setIsWeChatPay(false);
}

void WeChatPaymentBridge::continueWith(bool success) const {
  // A copy: the continuation may install the next one while it runs.
  if (const auto block = appDelegate_.weChatBlock()) block(success);
}

}  // namespace shop
