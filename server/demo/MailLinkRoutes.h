#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/AccountDesk.h"

namespace shop::server::demo {

// The pages behind the links of the demo's mails, opened in a browser: "/mail/confirm/<token>" activates an
// account, "/mail/unlock/<token>" unlocks one, "/mail/password/<token>" asks for a new password and sets it.
class MailLinkRoutes {
 public:
  explicit MailLinkRoutes(AccountDesk& desk) : desk_(&desk) {}

  void install(LoopbackServer& server);

 private:
  Reply activate(const std::string& token, MailLinks::Action action);
  Reply passwordForm(const std::string& token);
  Reply setPassword(const RecordedRequest& request, const std::string& token);

  AccountDesk* desk_;
};

}  // namespace shop::server::demo
