#pragma once

#include <string>

namespace kit {

// The WeChat client's answer, handed back to the app with its URL.
struct WeChatAnswer {
  enum class Kind { Payment, SharedMessage, Other };
  // The codes the desktop stand-ins answer with; 0 is success.
  static constexpr int kSuccess = 0;
  static constexpr int kFailed = -1;
  static constexpr int kCancelled = -2;

  Kind kind = Kind::Other;
  int errorCode = kSuccess;
  std::string errorText;

  bool operator==(const WeChatAnswer&) const = default;
};

// Who hears the WeChat client's answers.
class WeChatListener {
 public:
  virtual ~WeChatListener() = default;
  virtual void weChatAnswered(const WeChatAnswer& answer) = 0;
};

}  // namespace kit
