/*
 * Handles password reset and unlock without a session. On the phone path, token asks for an SMS
 * code, then password or unlock checks the captcha and the code in phoneAccount before changing
 * the account and using the code. The e-mail path is chosen whenever an account[email] field is
 * present: it checks the captcha and has AccountDesk mail the link.
 */
#include "server/demo/RecoveryRoutes.h"

#include "server/demo/Envelope.h"

namespace shop::server::demo {

namespace {

using Purpose = SmsCodeBook::Purpose;

std::string recoveryField(const RecordedRequest& request, const std::string& key) {
  // A missing field reads as an empty string.
  return request.formValue(key).value_or("");
}

Reply notLocked(const std::string& field) {
  return envelope::fail(field, "账号未被锁定");
}

}  // namespace

void RecoveryRoutes::install(LoopbackServer& server) {
  server.on("POST", "/password/token.json").handle([this](const auto& request) { return token(request, false); });
  server.on("POST", "/unlock/token.json").handle([this](const auto& request) { return token(request, true); });
  server.on("POST", "/password.json").handle([this](const auto& request) { return password(request); });
  server.on("POST", "/unlock.json").handle([this](const auto& request) { return unlock(request); });
}

Reply RecoveryRoutes::token(const RecordedRequest& request, bool unlock) {
  const auto phoneNumber = recoveryField(request, "phone_number");
  if (!AccountDesk::isMobile(phoneNumber)) return envelope::fail("phone_number", "请输入11位手机号");
  if (auto refused = desk_->refuseCaptcha(request, recoveryField(request, "captcha"))) return *refused;
  const auto* account = desk_->accountWithPhone(phoneNumber);
  if (!account) return envelope::fail("phone_number", "手机号未注册");
  // Unlock codes are only sent to locked accounts, while password codes go to any registered
  // number.
  if (unlock && account->state != DemoAccount::State::Locked) return notLocked("phone_number");
  if (auto refused = desk_->sendSmsCode(unlock ? Purpose::Unlock : Purpose::Password, phoneNumber)) return *refused;
  return envelope::success();
}

Reply RecoveryRoutes::password(const RecordedRequest& request) {
  // The field's presence decides the flow, even when the field is empty.
  if (request.formValue("account[email]")) return byEmail(request, MailLinks::Action::ResetPassword);
  const auto password = recoveryField(request, "account[password]");
  // The new password is checked first, so a mismatch is refused before the captcha and the SMS
  // code are looked at.
  if (auto refused = AccountDesk::refusePassword(password, recoveryField(request, "account[password_confirmation]"))) {
    return *refused;
  }
  auto found = phoneAccount(request, Purpose::Password);
  if (auto* refused = std::get_if<Reply>(&found)) return *refused;
  std::get<DemoAccount*>(found)->password = password;
  // use is reached only after the password is set, because every refusal returns before it.
  desk_->smsCodes().use(Purpose::Password, recoveryField(request, "account[phone_number]"));
  return envelope::success();
}

Reply RecoveryRoutes::unlock(const RecordedRequest& request) {
  if (request.formValue("account[email]")) return byEmail(request, MailLinks::Action::Unlock);
  auto found = phoneAccount(request, Purpose::Unlock);
  if (auto* refused = std::get_if<Reply>(&found)) return *refused;
  auto* account = std::get<DemoAccount*>(found);
  // An account that is not locked is left as it is, but the call still succeeds and its code is
  // used.
  if (account->state == DemoAccount::State::Locked) account->state = DemoAccount::State::Active;
  desk_->smsCodes().use(Purpose::Unlock, account->phoneNumber);
  return envelope::success();
}

Reply RecoveryRoutes::byEmail(const RecordedRequest& request, MailLinks::Action action) {
  const auto email = recoveryField(request, "account[email]");
  if (auto refused = desk_->refuseCaptcha(request, recoveryField(request, "account[captcha]"))) return *refused;
  const auto* account = desk_->accountWithEmail(email);
  if (!account) return envelope::fail("email", "邮箱未注册");
  // As on the phone path, an unlock link is only mailed to a locked account.
  if (action == MailLinks::Action::Unlock && account->state != DemoAccount::State::Locked) return notLocked("email");
  desk_->mailLink(*account, action);
  return envelope::success();
}

std::variant<DemoAccount*, Reply> RecoveryRoutes::phoneAccount(const RecordedRequest& request, Purpose purpose) {
  const auto phoneNumber = recoveryField(request, "account[phone_number]");
  // The captcha is checked first, then the SMS code for this purpose, then the account; the first
  // refusal is returned as the Reply alternative.
  if (auto refused = desk_->refuseCaptcha(request, recoveryField(request, "account[captcha]"))) return *refused;
  if (auto refused =
          desk_->refuseSmsCode(purpose, phoneNumber, recoveryField(request, "account[pending_phone_number_token]"))) {
    return *refused;
  }
  auto* account = desk_->accountWithPhone(phoneNumber);
  if (!account) return envelope::fail("phone_number", "手机号未注册");
  return account;
}

}  // namespace shop::server::demo
