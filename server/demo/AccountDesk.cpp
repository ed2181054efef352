/*
 * Gathers what the account-access forms share: format tests for mobile numbers and addresses, and
 * captcha, SMS-code and password checks that return an envelope failure or nothing. It also looks
 * up accounts in the shop state and writes SMS codes and mail links to the console outbox.
 */
#include "server/demo/AccountDesk.h"

#include <algorithm>
#include <regex>

#include "platform/core/Text.h"
#include "server/demo/DemoOutbox.h"
#include "server/demo/Envelope.h"

namespace shop::server::demo {

namespace {

// Where a link of the action leads, and what the mail asks the person to do there.
struct LinkText {
  const char* path;
  const char* request;
};

// Confirm and Unlock have their own path and wording; ResetPassword, and any other value, falls
// through to the password page.
LinkText linkText(MailLinks::Action action) {
  switch (action) {
    case MailLinks::Action::Confirm:
      return {"/mail/confirm/", "activate your account at "};
    case MailLinks::Action::Unlock:
      return {"/mail/unlock/", "unlock your account at "};
    case MailLinks::Action::ResetPassword:
      break;
  }
  return {"/mail/password/", "choose a new password at "};
}

}  // namespace

// regex_match must cover the whole text, so only exactly 11 digits starting with 1 pass.
bool AccountDesk::isMobile(std::string_view text) {
  static const std::regex kMobile("1[0-9]{10}");
  return std::regex_match(text.begin(), text.end(), kMobile);
}

bool AccountDesk::isEmail(std::string_view text) {
  static const std::regex kEmail(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})");
  // The length cap is tested first, so overlong text never reaches the regex.
  return text.size() <= 254 && std::regex_match(text.begin(), text.end(), kEmail);
}

std::optional<Reply> AccountDesk::refuseCaptcha(const RecordedRequest& request, const std::string& typed) {
  // A request without the captcha cookie is checked under an empty id.
  if (captchas_.check(request.cookie(CaptchaBook::kCookie).value_or(""), typed, now())) return std::nullopt;
  return envelope::fail("captcha", "图片验证码错误");
}

std::optional<Reply> AccountDesk::refuseSmsCode(SmsCodeBook::Purpose purpose, const std::string& phoneNumber,
                                                const std::string& code) {
  if (smsCodes_.check(purpose, phoneNumber, code, now())) return std::nullopt;
  return envelope::fail("pending_phone_number_token", "短信验证码错误");
}

std::optional<Reply> AccountDesk::refusePassword(const std::string& password, const std::string& confirmation) {
  // Length counts UTF-16 units, not bytes: eight Chinese characters pass, though they take 24
  // bytes in UTF-8. A short password is refused before a mismatched confirmation is looked at.
  if (kit::text::utf16Length(password) < kShortestPassword) return envelope::fail("password", "密码至少8位");
  if (password != confirmation) return envelope::fail("password_confirmation", "两次密码输入不同");
  return std::nullopt;
}

DemoAccount* AccountDesk::accountWithPhone(const std::string& phoneNumber) {
  auto& accounts = context_->state.accounts;
  auto found = std::ranges::find_if(accounts, [&](const auto& one) { return one.phoneNumber == phoneNumber; });
  // An empty number finds nothing, even when some account has no number set.
  return phoneNumber.empty() || found == accounts.end() ? nullptr : &*found;
}

DemoAccount* AccountDesk::accountWithEmail(const std::string& email) {
  auto& accounts = context_->state.accounts;
  // Accounts without an address are skipped before answersTo is asked.
  auto found =
      std::ranges::find_if(accounts, [&](const auto& one) { return !one.email.empty() && one.answersTo(email); });
  return email.empty() || found == accounts.end() ? nullptr : &*found;
}

DemoAccount* AccountDesk::account(std::int64_t id) {
  auto& accounts = context_->state.accounts;
  auto found = std::ranges::find(accounts, id, &DemoAccount::id);
  return found == accounts.end() ? nullptr : &*found;
}

std::optional<Reply> AccountDesk::sendSmsCode(SmsCodeBook::Purpose purpose, const std::string& phoneNumber) {
  auto code = smsCodes_.issue(purpose, phoneNumber, now());
  // issue gives no code while the last one for this purpose and number is still fresh.
  if (!code) return envelope::fail("phone_number", "验证码已发送，请一分钟后再试");
  DemoOutbox::sms(phoneNumber, "验证码 " + *code + "，十分钟内有效");
  return std::nullopt;
}

void AccountDesk::mailLink(const DemoAccount& account, MailLinks::Action action) {
  const auto token = mailLinks_.issue(account.id, action, now());
  const auto text = linkText(action);
  // The mail text is the request phrase, then the base URL, the action's path and the token,
  // joined with nothing between them.
  DemoOutbox::mail(account.email, text.request + context_->baseUrl() + text.path + token);
}

}  // namespace shop::server::demo
