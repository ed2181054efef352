/*
 * Answers the sign-in form. It checks the two fields, finds the account and refuses bad or blocked
 * ones. On success it opens a session and returns the user as JSON with the session token, setting
 * the session id as a cookie.
 */
#include "server/demo/SignInRoutes.h"

#include <algorithm>

#include "server/demo/Envelope.h"

namespace shop::server::demo {

void SignInRoutes::install(LoopbackServer& server) {
  server.on("POST", "/sign_in.json").handle([this](const RecordedRequest& request) { return signIn(request); });
}

Reply SignInRoutes::signIn(const RecordedRequest& request) {
  auto login = request.formValue("account[login_name]").value_or("");
  auto password = request.formValue("account[password]").value_or("");
  // An absent field and an empty one are treated the same, since both read as an empty string.
  if (login.empty()) return envelope::fail("login_name", "请输入账号");
  if (password.empty()) return envelope::fail("password", "请输入密码");
  const auto& accounts = context_->state.accounts;
  auto account = std::ranges::find_if(accounts, [&](const auto& one) { return one.answersTo(login); });
  // One answer for an unknown name and a wrong password, so a caller cannot tell which accounts exist.
  if (account == accounts.end() || account->password != password) {
    return envelope::fail("password", "账号或密码错误", 401);
  }
  // Account state is checked only after the password matched, so only someone with the right
  // password learns that an account is locked or unconfirmed.
  if (account->state == DemoAccount::State::Locked) return envelope::error(401, "authentication.failure.locked", 601);
  if (account->state == DemoAccount::State::Unconfirmed) {
    return envelope::error(401, "authentication.failure.unconfirmed");
  }
  // The cookie carries the session id and the body its token; SignUpRoutes::signedIn later needs
  // both to match.
  const auto& session = context_->state.sessions.open(account->id);
  return envelope::success(user(*account, session))
      .withCookie(std::string(Sessions::kCookie) + "=" + session.id + "; Path=/; HttpOnly");
}

kit::Json SignInRoutes::user(const DemoAccount& account, const Session& session) const {
  return {{"account_id", account.id}, {"nick_name", account.nickName},
          {"email", account.email},   {"phone_number", account.phoneNumber},
          {"token", session.token},   {"avatar", account.avatarPath()}};
}

}  // namespace shop::server::demo
