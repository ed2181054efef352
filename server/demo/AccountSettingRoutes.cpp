/*
 * Serves the signed-in user's settings forms. Each route resolves the session's account and checks
 * the "account[...]" fields in a fixed order. It changes the account only after every check
 * passes, answering with the envelope's success or the first failure. Phone binding asks the
 * injected code check, and the info route also hands out an avatar upload form.
 */
#include "server/demo/AccountSettingRoutes.h"

#include <algorithm>
#include <cctype>

#include "server/demo/Envelope.h"

namespace shop::server::demo {

namespace {

// Both limits count bytes, since size() is compared against them.
constexpr std::size_t kMaxNickName = 40;
constexpr std::size_t kMaxAvatar = 2048;

// A missing field reads as empty, so absent and blank fields are refused alike.
std::string form(const RecordedRequest& request, std::string_view field) {
  return request.formValue("account[" + std::string(field) + "]").value_or("");
}

// Exactly 11 ASCII digits; unlike AccountDesk::isMobile, any first digit passes.
bool isPhoneNumber(const std::string& text) {
  return text.size() == 11 && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Only a loose shape: an '@' that is not first, a '.' somewhere after it, and at most 254
// characters, so "a@b." passes.
bool isEmail(const std::string& text) {
  const auto at = text.find('@');
  return at != std::string::npos && at > 0 && text.find('.', at) != std::string::npos && text.size() <= 254;
}

}  // namespace

void AccountSettingRoutes::install(LoopbackServer& server) {
  const auto& gate = context_->gate;
  // Wraps a member function as a handler behind signedInWithToken and passes it the session's
  // account. gate is captured by reference into the context, so the context must outlive the
  // installed routes.
  const auto signedIn = [&gate, this](auto action) {
    return gate.signedInWithToken([this, action](const auto& request, const auto& session, const auto&) {
      return (this->*action)(request, account(session));
    });
  };
  server.on("PUT", "/setting/password.json").handleMatch(signedIn(&AccountSettingRoutes::changePassword));
  server.on("POST", "/setting/check_phone_number.json").handleMatch(signedIn(&AccountSettingRoutes::checkPhone));
  server.on("PUT", "/setting/phone_number.json").handleMatch(signedIn(&AccountSettingRoutes::bindPhone));
  server.on("PUT", "/setting/email.json").handleMatch(signedIn(&AccountSettingRoutes::bindEmail));
  server.on("PUT", "/setting/info.json").handleMatch(signedIn(&AccountSettingRoutes::changeInfo));
  // The read-only info route goes through signedIn rather than signedInWithToken.
  server.on("GET", "/setting/info.json")
      .handleMatch(
          gate.signedIn([this](const auto&, const auto& session, const auto&) { return info(account(session)); }));
}

DemoAccount& AccountSettingRoutes::account(const Session& session) {
  auto& accounts = context_->state.accounts;
  // The search result is dereferenced without an end check, so the session's account must be
  // present in the state.
  return *std::ranges::find(accounts, session.accountId, &DemoAccount::id);
}

std::optional<Reply> AccountSettingRoutes::wrongPassword(const RecordedRequest& request,
                                                         const DemoAccount& account) const {
  // A plain string comparison with the stored password; a missing field compares as empty.
  if (form(request, "current_password") == account.password) return std::nullopt;
  return envelope::fail("current_password", "当前密码不正确");
}

std::optional<Reply> AccountSettingRoutes::wrongCode(const RecordedRequest& request,
                                                     const std::string& phoneNumber) const {
  // With no check given, every code is refused.
  if (codeCheck_ && codeCheck_(phoneNumber, form(request, "pending_phone_number_token"))) return std::nullopt;
  return envelope::fail("pending_phone_number_token", "验证码不正确");
}

bool AccountSettingRoutes::taken(const std::string& phoneOrEmail, const DemoAccount& self) const {
  return std::ranges::any_of(context_->state.accounts, [&](const DemoAccount& other) {
    // The account itself is skipped, so re-binding its own number or address does not count as
    // taken.
    return other.id != self.id && other.answersTo(phoneOrEmail);
  });
}

Reply AccountSettingRoutes::changePassword(const RecordedRequest& request, DemoAccount& account) {
  // Checks run in order: the current password, a non-empty new one, then its confirmation.
  if (auto refused = wrongPassword(request, account)) return *refused;
  const auto password = form(request, "password");
  if (password.empty()) return envelope::fail("password", "请输入新密码");
  if (password != form(request, "password_confirmation"))
    return envelope::fail("password_confirmation", "两次密码输入不同");
  account.password = password;
  return envelope::success();
}

Reply AccountSettingRoutes::checkPhone(const RecordedRequest& request, const DemoAccount& account) const {
  // The number is compared first, so a form naming another number never reaches the code check,
  // where a wrong code counts against the number.
  if (form(request, "phone_number") != account.phoneNumber)
    return envelope::fail("phone_number", "手机号不是绑定的手机号");
  if (auto refused = wrongCode(request, account.phoneNumber)) return *refused;
  if (auto refused = wrongPassword(request, account)) return *refused;
  return envelope::success();
}

Reply AccountSettingRoutes::bindPhone(const RecordedRequest& request, DemoAccount& account) {
  const auto phone = form(request, "phone_number");
  if (!isPhoneNumber(phone)) return envelope::fail("phone_number", "请输入11位手机号");
  // The code is checked against the new number, not the one already bound.
  if (auto refused = wrongCode(request, phone)) return *refused;
  if (auto refused = wrongPassword(request, account)) return *refused;
  // Uniqueness is checked last, only after the code and password have been proven.
  if (taken(phone, account)) return envelope::fail("phone_number", "手机号已被使用");
  account.phoneNumber = phone;
  return envelope::success();
}

Reply AccountSettingRoutes::bindEmail(const RecordedRequest& request, DemoAccount& account) {
  const auto email = form(request, "email");
  // Binding an address needs only the current password, no code.
  if (!isEmail(email)) return envelope::fail("email", "邮箱格式不正确");
  if (auto refused = wrongPassword(request, account)) return *refused;
  if (taken(email, account)) return envelope::fail("email", "邮箱已被使用");
  account.email = email;
  return envelope::success();
}

Reply AccountSettingRoutes::info(const DemoAccount& account) {
  // The upload form is issued for this account and the current time cut to whole seconds.
  return envelope::success({{"avatar", account.avatarPath()},
                            {"nick_name", account.nickName},
                            {"gender", account.gender},
                            {"qiniu_params", context_->state.cloud.issueForm(
                                                 account.id, static_cast<std::int64_t>(context_->clock->unixTime()))}});
}

Reply AccountSettingRoutes::changeInfo(const RecordedRequest& request, DemoAccount& account) {
  const auto nickName = form(request, "nick_name");
  const auto gender = form(request, "gender");
  const auto avatar = request.formValue("account[avatar]");
  if (nickName.empty()) return envelope::fail("nick_name", "昵称不能为空");
  if (nickName.size() > kMaxNickName) return envelope::fail("nick_name", "昵称太长");
  // Only the texts "0", "1" and "2" pass, so front() below always has a character, and gender
  // becomes 0 to 2 ('2' - '0' = 2).
  if (gender != "0" && gender != "1" && gender != "2") return envelope::fail("gender", "性别不正确");
  if (avatar && avatar->size() > kMaxAvatar) return envelope::fail("avatar", "头像地址太长");
  // Every check comes before any assignment, so a refused form leaves the account unchanged.
  account.nickName = nickName;
  account.gender = gender.front() - '0';
  // An absent or empty avatar keeps the current one.
  if (avatar && !avatar->empty()) account.avatar = *avatar;
  return envelope::success({{"avatar", account.avatarPath()}});
}

}  // namespace shop::server::demo
