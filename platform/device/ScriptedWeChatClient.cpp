/*
 * Fakes the WeChat payment library. send logs the masked signature, keeps the request, marks a
 * payment pending and leaves for WeChat. answerPayment or returnByHand later ends the payment
 * through WeChatHandBack, and handleOpenUrl passes parsed answers to the listener.
 */
#include "platform/device/ScriptedWeChatClient.h"

#include "platform/device/WeChatHandBack.h"

namespace kit {

bool ScriptedWeChatClient::registerApp(const std::string& appId) {
  calls_.add("registerApp(" + CallLog::masked(appId) + ")");
  return true;
}

bool ScriptedWeChatClient::send(const WeChatPayRequest& request) {
  calls_.add("send(pay request " + CallLog::masked(request.sign) + ")");
  sent_.push_back(request);
  // Pending is one flag, not a count: two sends before an answer are both cleared by that one
  // answer.
  pending_ = true;
  WeChatHandBack::leaveForWeChat();
  return true;
}

bool ScriptedWeChatClient::handleOpenUrl(const std::string& url, WeChatListener& listener) {
  calls_.add("handleOpenUrl(" + url + ")");
  auto answer = WeChatHandBack::parse(url);
  if (!answer) return false;
  listener.weChatAnswered(*answer);
  return true;
}

bool ScriptedWeChatClient::answerPayment(int errorCode, std::string errorText) {
  if (!pending_) return false;
  pending_ = false;
  WeChatHandBack::handBack({WeChatAnswer::Kind::Payment, errorCode, std::move(errorText)});
  return true;
}

// Clears the flag even when nothing is pending, and always signals that the app became active
// again.
void ScriptedWeChatClient::returnByHand() {
  pending_ = false;
  WeChatHandBack::returnByHand();
}

}  // namespace kit
