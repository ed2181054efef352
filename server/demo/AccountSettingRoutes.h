#pragma once

#include <functional>
#include <optional>
#include <string>

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// The signed-in user's settings: "/setting/password.json", "/setting/check_phone_number.json",
// "/setting/phone_number.json" and "/setting/email.json", each proven with the current password (and, for a phone,
// the SMS code sent to it), and "/setting/info.json": the profile (nick name, gender, avatar) with a form for uploading
// a new avatar to the cloud store.
class AccountSettingRoutes {
 public:
  // Whether the code is the one last sent to the number for binding it; a wrong one counts against it.
  using CodeCheck = std::function<bool(const std::string& phoneNumber, const std::string& code)>;

  AccountSettingRoutes(ShopContext& context, CodeCheck codeCheck)
      : context_(&context), codeCheck_(std::move(codeCheck)) {}

  void install(LoopbackServer& server);

 private:
  DemoAccount& account(const Session& session);
  // The refusal of a form whose current password is wrong; none when it is right.
  std::optional<Reply> wrongPassword(const RecordedRequest& request, const DemoAccount& account) const;
  std::optional<Reply> wrongCode(const RecordedRequest& request, const std::string& phoneNumber) const;
  bool taken(const std::string& phoneOrEmail, const DemoAccount& self) const;

  Reply changePassword(const RecordedRequest& request, DemoAccount& account);
  Reply checkPhone(const RecordedRequest& request, const DemoAccount& account) const;
  Reply bindPhone(const RecordedRequest& request, DemoAccount& account);
  Reply bindEmail(const RecordedRequest& request, DemoAccount& account);
  Reply info(const DemoAccount& account);
  Reply changeInfo(const RecordedRequest& request, DemoAccount& account);

  ShopContext* context_;
  CodeCheck codeCheck_;
};

}  // namespace shop::server::demo
