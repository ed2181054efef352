#pragma once

#include <string>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/WeChatClient.h"

namespace kit {

// A WeChat library that records each call (credentials and the payment's values masked) and answers a payment
// when the test (or a person, through the desktop stand-in) says, the way the phone delivers it.
class ScriptedWeChatClient : public WeChatClient {
 public:
  bool registerApp(const std::string& appId) override;
  // Takes the person to WeChat (the app goes to the background) and holds the payment until it is answered.
  bool send(const WeChatPayRequest& request) override;
  bool handleOpenUrl(const std::string& url, WeChatListener& listener) override;

  const std::vector<std::string>& calls() const { return calls_.calls(); }
  const std::vector<WeChatPayRequest>& sentRequests() const { return sent_; }
  bool hasPendingPayment() const { return pending_; }

  // Answers the held payment: the hand-back URL, then the app becoming active. False when none is held.
  bool answerPayment(int errorCode, std::string errorText = {});
  // The person comes back without answering: only the activation.
  void returnByHand();

 private:
  CallLog calls_;
  std::vector<WeChatPayRequest> sent_;
  bool pending_ = false;
};

}  // namespace kit
