/*
 * Serves the HTML pages behind the mail links. Each handler first looks its token up in the desk's
 * MailLinks, for the action its path stands for, at the current time. An unknown, stale or
 * other-action token, or one whose account is gone, gets the 404 expired page. A token is spent
 * with use only after its action succeeds. So the password form can be shown any number of times,
 * and a refused password leaves the link usable.
 */
#include "server/demo/MailLinkRoutes.h"

namespace shop::server::demo {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// Every page shares one minimal HTML head, with UTF-8 declared both in the content type and in the
// markup.
Reply page(const std::string& body, int status = 200) {
  return Reply::text("<!doctype html><meta charset=\"utf-8\"><title>shop</title>" + body, kHtml, status);
}

Reply expired() {
  return page("<p>链接无效或已过期</p>", 404);
}

}  // namespace

void MailLinkRoutes::install(LoopbackServer& server) {
  server.onPattern("GET", "/mail/confirm/*").handleMatch([this](const auto&, const auto& captures) {
    return activate(captures.at(0), MailLinks::Action::Confirm);
  });
  server.onPattern("GET", "/mail/unlock/*").handleMatch([this](const auto&, const auto& captures) {
    return activate(captures.at(0), MailLinks::Action::Unlock);
  });
  server.onPattern("GET", "/mail/password/*").handleMatch([this](const auto&, const auto& captures) {
    return passwordForm(captures.at(0));
  });
  server.onPattern("POST", "/mail/password/*").handleMatch([this](const auto& request, const auto& captures) {
    return setPassword(request, captures.at(0));
  });
}

Reply MailLinkRoutes::activate(const std::string& token, MailLinks::Action action) {
  const auto link = desk_->mailLinks().find(token, action, desk_->now());
  auto* account = link ? desk_->account(link->accountId) : nullptr;
  // A token whose account no longer exists gets the same page as an expired one.
  if (!account) return expired();
  // Confirm and unlock do the same thing here: both set the account Active, and only the wording
  // of the page differs.
  account->state = DemoAccount::State::Active;
  desk_->mailLinks().use(token);
  return page(action == MailLinks::Action::Confirm ? "<p>账号已激活，请回到应用登录。</p>"
                                                   : "<p>账号已解锁，请回到应用登录。</p>");
}

Reply MailLinkRoutes::passwordForm(const std::string& token) {
  // Only checks the token and does not spend it, so the POST that follows can still find it.
  if (!desk_->mailLinks().find(token, MailLinks::Action::ResetPassword, desk_->now())) return expired();
  // The form has no action attribute, so it posts back to the same "/mail/password/<token>" path
  // that setPassword handles.
  return page(
      "<form method=\"post\"><p><input type=\"password\" name=\"password\" placeholder=\"新密码\"></p>"
      "<p><input type=\"password\" name=\"password_confirmation\" placeholder=\"确认密码\"></p>"
      "<p><button>设置新密码</button></p></form>");
}

Reply MailLinkRoutes::setPassword(const RecordedRequest& request, const std::string& token) {
  const auto link = desk_->mailLinks().find(token, MailLinks::Action::ResetPassword, desk_->now());
  auto* account = link ? desk_->account(link->accountId) : nullptr;
  if (!account) return expired();
  const auto password = request.formValue("password").value_or("");
  // Both fields go to refusePassword; on a refusal the token stays unspent so the person can try
  // again with the same link.
  if (AccountDesk::refusePassword(password, request.formValue("password_confirmation").value_or(""))) {
    return page("<p>密码至少8位，且两次输入相同。</p>", 422);
  }
  account->password = password;
  desk_->mailLinks().use(token);
  return page("<p>新密码已设置，请回到应用登录。</p>");
}

}  // namespace shop::server::demo
