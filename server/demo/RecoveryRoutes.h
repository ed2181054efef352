#pragma once

#include <variant>

#include "server/LoopbackServer.h"
#include "server/demo/AccountDesk.h"

namespace shop::server::demo {

// Password recovery ("/password...") and account unlock ("/unlock..."): by phone, an SMS code asked for with the
// captcha ("/password/token.json", "/unlock/token.json") and then the final form with the code; by e-mail, one
// form with the captcha after which a mail carries the link that does it.
class RecoveryRoutes {
 public:
  explicit RecoveryRoutes(AccountDesk& desk) : desk_(&desk) {}

  void install(LoopbackServer& server);

 private:
  Reply token(const RecordedRequest& request, bool unlock);
  Reply password(const RecordedRequest& request);
  Reply unlock(const RecordedRequest& request);
  Reply byEmail(const RecordedRequest& request, MailLinks::Action action);
  // The account of the form's phone number once its captcha and SMS code pass, or the refusal.
  std::variant<DemoAccount*, Reply> phoneAccount(const RecordedRequest& request, SmsCodeBook::Purpose purpose);

  AccountDesk* desk_;
};

}  // namespace shop::server::demo
