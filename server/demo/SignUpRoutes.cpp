/*
 * Handles SMS code requests and sign-up. A phone sign-up needs a code that phoneNumberToken sent
 * first; signUpWithPhone then checks and spends that code. An e-mail sign-up opens an unconfirmed
 * account and mails a confirm link. New accounts are appended to the shared account list with the
 * next free id and a fixed colour.
 */
#include "server/demo/SignUpRoutes.h"

#include <algorithm>

#include "server/demo/Envelope.h"

namespace shop::server::demo {

namespace {

// Colour given to every account opened here.
const kit::Rgba kNewAccountColour{255, 167, 38, 255};

// Absent fields read as empty strings.
std::string signUpField(const RecordedRequest& request, const std::string& key) {
  return request.formValue(key).value_or("");
}

}  // namespace

void SignUpRoutes::install(LoopbackServer& server) {
  server.on("POST", "/phone_number_tokens.json").handle([this](const auto& request) {
    return phoneNumberToken(request);
  });
  server.on("POST", "/sign_up.json").handle([this](const auto& request) { return signUp(request); });
}

Reply SignUpRoutes::phoneNumberToken(const RecordedRequest& request) {
  const auto phoneNumber = signUpField(request, "phone_number");
  if (!AccountDesk::isMobile(phoneNumber)) return envelope::fail("phone_number", "请输入11位手机号");
  // A signed-in person checks or binds a number, which the setting forms judge; anyone else is signing up.
  if (!signedIn(request)) {
    // A client that was shown a captcha answers it; the sign-up that follows always has to.
    if (request.cookie(CaptchaBook::kCookie)) {
      if (auto refused = desk_->refuseCaptcha(request, signUpField(request, "captcha"))) return *refused;
    }
    if (desk_->accountWithPhone(phoneNumber)) return envelope::fail("phone_number", "手机号已被使用");
  }
  if (auto refused = desk_->sendSmsCode(SmsCodeBook::Purpose::PhoneNumber, phoneNumber)) return *refused;
  return envelope::success();
}

bool SignUpRoutes::signedIn(const RecordedRequest& request) const {
  const auto* session = desk_->context().state.sessions.find(request.cookie(Sessions::kCookie).value_or(""));
  // The session found by the cookie must also match the form's authenticity_token; an absent token
  // is an empty optional and never equals session->token.
  return session && request.formValue("authenticity_token") == session->token;
}

Reply SignUpRoutes::signUp(const RecordedRequest& request) {
  // Unlike phoneNumberToken, sign-up checks the captcha whether or not the captcha cookie is
  // present.
  if (auto refused = desk_->refuseCaptcha(request, signUpField(request, "account[captcha]"))) return *refused;
  const auto password = signUpField(request, "account[password]");
  if (auto refused = AccountDesk::refusePassword(password, signUpField(request, "account[password_confirmation]"))) {
    return *refused;
  }
  // The mere presence of account[email], which ApiRequests sends for an e-mail login, picks the
  // e-mail path; otherwise the phone path runs.
  if (auto email = request.formValue("account[email]")) return signUpWithEmail(*email, password);
  return signUpWithPhone(request, signUpField(request, "account[phone_number]"));
}

Reply SignUpRoutes::signUpWithPhone(const RecordedRequest& request, const std::string& phoneNumber) {
  if (!AccountDesk::isMobile(phoneNumber)) return envelope::fail("phone_number", "请输入11位手机号");
  if (desk_->accountWithPhone(phoneNumber)) return envelope::fail("phone_number", "手机号已被使用");
  const auto code = signUpField(request, "account[pending_phone_number_token]");
  if (auto refused = desk_->refuseSmsCode(SmsCodeBook::Purpose::PhoneNumber, phoneNumber, code)) return *refused;
  // Marking the code used right after the check stops the same code from opening a second account.
  desk_->smsCodes().use(SmsCodeBook::Purpose::PhoneNumber, phoneNumber);
  // Nickname is a fixed prefix plus the number's last four digits; a number ending in 5678 gives
  // the prefix followed by 5678.
  open({.nickName = "玩家" + phoneNumber.substr(phoneNumber.size() - 4),
        .phoneNumber = phoneNumber,
        .password = signUpField(request, "account[password]")});
  return envelope::success();
}

Reply SignUpRoutes::signUpWithEmail(const std::string& email, const std::string& password) {
  if (!AccountDesk::isEmail(email)) return envelope::fail("email", "邮箱格式不正确");
  if (desk_->accountWithEmail(email)) return envelope::fail("email", "邮箱已被使用");
  const auto& account = open({.nickName = email.substr(0, email.find('@')),
                              .email = email,
                              .password = password,
                              .state = DemoAccount::State::Unconfirmed});
  desk_->mailLink(account, MailLinks::Action::Confirm);
  return envelope::success();
}

DemoAccount& SignUpRoutes::open(DemoAccount account) {
  auto& accounts = desk_->context().state.accounts;
  const auto last = std::ranges::max_element(accounts, {}, &DemoAccount::id);
  // Next id is one above the largest, not the count: ids 1, 3 and 7 give 8, and an empty list
  // gives 1.
  account.id = last == accounts.end() ? 1 : last->id + 1;
  account.colour = kNewAccountColour;
  // The returned reference points into accounts and stays valid only until the vector grows again.
  return accounts.emplace_back(std::move(account));
}

}  // namespace shop::server::demo
