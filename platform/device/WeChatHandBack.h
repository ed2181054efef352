#pragma once

#include <optional>
#include <string>

#include "platform/device/WeChatAnswer.h"

namespace kit {

// The URL by which the stand-in WeChat client hands its answer back to the app
// ("wechat-handback://pay?errCode=0&errStr=..."), and the app it comes from.
class WeChatHandBack {
 public:
  static constexpr const char* kSourceApplication = "wechat";

  static std::string url(const WeChatAnswer& answer);
  // The answer a hand-back URL carries; none for any other URL.
  static std::optional<WeChatAnswer> parse(const std::string& url);

  // The person leaves for the WeChat client: the app goes to the background.
  static void leaveForWeChat();
  // The WeChat client hands the answer back as the phone delivers it: the URL, then the app becoming active.
  static void handBack(const WeChatAnswer& answer);
  // The person comes back by hand, without an answer: only the activation.
  static void returnByHand();
};

}  // namespace kit
