#pragma once

#include <functional>
#include <string>

#include "server/LoopbackServer.h"
#include "server/demo/AccountDesk.h"
#include "server/demo/CaptchaRoutes.h"
#include "server/demo/MailLinkRoutes.h"
#include "server/demo/RecoveryRoutes.h"
#include "server/demo/ShopContext.h"
#include "server/demo/SignUpRoutes.h"

namespace shop::server::demo {

// Getting into an account without signing in: the captcha, sign-up, recovery and unlock by phone or e-mail, and
// the pages of the mails' links. Codes and links go to the console (DemoOutbox).
class AccountAccessRoutes {
 public:
  explicit AccountAccessRoutes(ShopContext& context)
      : desk_(context), captcha_(desk_), signUp_(desk_), recovery_(desk_), mailLinks_(desk_) {}

  // Whether the code is the fresh one "/phone_number_tokens.json" sent to the number, for the forms that take it.
  std::function<bool(const std::string& phoneNumber, const std::string& code)> phoneCodeCheck() {
    return [desk = &desk_](const std::string& phoneNumber, const std::string& code) {
      return desk->smsCodes().check(SmsCodeBook::Purpose::PhoneNumber, phoneNumber, code, desk->now());
    };
  }

  void install(LoopbackServer& server) {
    captcha_.install(server);
    signUp_.install(server);
    recovery_.install(server);
    mailLinks_.install(server);
  }

 private:
  AccountDesk desk_;
  CaptchaRoutes captcha_;
  SignUpRoutes signUp_;
  RecoveryRoutes recovery_;
  MailLinkRoutes mailLinks_;
};

}  // namespace shop::server::demo
