#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/AccountDesk.h"

namespace shop::server::demo {

// "/phone_number_tokens.json" sends an SMS code: to a number not yet taken for a sign-up, to any number for a
// signed-in person (the setting forms check it with AccountAccessRoutes::phoneCodeCheck); "/sign_up.json" opens an
// account with a phone number and that code (ready to sign in) or with an e-mail address (to be activated from the
// mail's link). Both forms answer the captcha of the client.
class SignUpRoutes {
 public:
  explicit SignUpRoutes(AccountDesk& desk) : desk_(&desk) {}

  void install(LoopbackServer& server);

 private:
  Reply phoneNumberToken(const RecordedRequest& request);
  bool signedIn(const RecordedRequest& request) const;
  Reply signUp(const RecordedRequest& request);
  Reply signUpWithPhone(const RecordedRequest& request, const std::string& phoneNumber);
  Reply signUpWithEmail(const std::string& email, const std::string& password);
  DemoAccount& open(DemoAccount account);

  AccountDesk* desk_;
};

}  // namespace shop::server::demo
