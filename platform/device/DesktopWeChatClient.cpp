/*
 * Turns a WeChat payment request into a pay, cancel, fail or return-by-hand question for the
 * desktop person, and turns the choice into a payment result. send passes the request to
 * ScriptedWeChatClient, asks the Prompter and returns true at once. The request is copied into the
 * callback, and the client is reached through a weak reference. A pay choice first posts a success
 * notice to the configured notification address, then answers success.
 */
#include "platform/device/DesktopWeChatClient.h"

#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/net/HttpClient.h"

namespace kit {

DesktopWeChatClient::DesktopWeChatClient(std::shared_ptr<Prompter> prompter, std::shared_ptr<HttpClient> http)
    : prompter_(std::move(prompter)), http_(std::move(http)) {}

bool DesktopWeChatClient::send(const WeChatPayRequest& request) {
  ScriptedWeChatClient::send(request);
  prompter_->ask({kTopic, "WeChat: confirm the payment?", {"pay", "cancel", "fail", "return-by-hand"}},
                 [weak = weak_from_this(), request](const std::string& choice) {
                   if (auto client = weak.lock()) client->answered(request, choice);
                 });
  return true;
}

void DesktopWeChatClient::answered(const WeChatPayRequest& request, const std::string& choice) {
  // Any choice other than "pay", "cancel" or "fail", including "return-by-hand" and unexpected
  // text, goes to returnByHand.
  if (choice == "pay") {
    notifyServerThenAnswer(request);
  } else if (choice == "cancel") {
    answerPayment(WeChatAnswer::kCancelled, "payment cancelled");
  } else if (choice == "fail") {
    answerPayment(WeChatAnswer::kFailed, "payment failed");
  } else {
    returnByHand();
  }
}

void DesktopWeChatClient::notifyServerThenAnswer(const WeChatPayRequest& request) {
  const auto address = Settings::current().paymentNotifyUrl;
  // With no address or no HTTP client, the payment is answered as a success straight away and no
  // notice is sent.
  if (address.empty() || !http_) {
    answerPayment(WeChatAnswer::kSuccess);
    return;
  }
  const auto body =
      Json{{"prepay_id", request.prepayId}, {"partner_id", request.partnerId}, {"result", "SUCCESS"}}.dump();
  HttpRequest notice{
      .method = "POST", .url = address, .contentType = "application/json", .body = Bytes(body.begin(), body.end())};
  // Success is answered even when the server rejects the notice, which only logs a warning; a
  // client destroyed by then gives no answer.
  http_->send(std::move(notice), [weak = weak_from_this()](HttpResponse response) {
    if (!response.succeeded())
      Log::warning("payment notification not taken (status " + std::to_string(response.status) + ")");
    if (auto client = weak.lock()) client->answerPayment(WeChatAnswer::kSuccess);
  });
}

}  // namespace kit
