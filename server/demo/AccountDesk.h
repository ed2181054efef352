#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/RecordedRequest.h"
#include "server/Reply.h"
#include "server/demo/CaptchaBook.h"
#include "server/demo/MailLinks.h"
#include "server/demo/ShopContext.h"
#include "server/demo/SmsCodeBook.h"

namespace shop::server::demo {

// What sign-up, recovery and unlock keep between requests (the captchas shown, the SMS codes and mail links
// sent) and the checks their forms share. Each check answers the refusal to send back, or none when it passes.
class AccountDesk {
 public:
  static constexpr std::size_t kShortestPassword = 8;

  explicit AccountDesk(ShopContext& context) : context_(&context) {}

  ShopContext& context() { return *context_; }
  double now() const { return context_->clock->unixTime(); }
  CaptchaBook& captchas() { return captchas_; }
  SmsCodeBook& smsCodes() { return smsCodes_; }
  MailLinks& mailLinks() { return mailLinks_; }

  // "1" and ten more digits; an address with a name, an "@" and a dotted domain.
  static bool isMobile(std::string_view text);
  static bool isEmail(std::string_view text);

  std::optional<Reply> refuseCaptcha(const RecordedRequest& request, const std::string& typed);
  std::optional<Reply> refuseSmsCode(SmsCodeBook::Purpose purpose, const std::string& phoneNumber,
                                     const std::string& code);
  static std::optional<Reply> refusePassword(const std::string& password, const std::string& confirmation);

  DemoAccount* accountWithPhone(const std::string& phoneNumber);
  DemoAccount* accountWithEmail(const std::string& email);
  DemoAccount* account(std::int64_t id);
  // Sends a new code of the purpose to the number, on the console; the refusal while the last one is fresh.
  std::optional<Reply> sendSmsCode(SmsCodeBook::Purpose purpose, const std::string& phoneNumber);
  // Mails a link of the action to the account's address, on the console.
  void mailLink(const DemoAccount& account, MailLinks::Action action);

 private:
  ShopContext* context_;
  CaptchaBook captchas_;
  SmsCodeBook smsCodes_;
  MailLinks mailLinks_;
};

}  // namespace shop::server::demo
