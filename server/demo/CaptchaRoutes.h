#pragma once

#include "server/LoopbackServer.h"
#include "server/demo/AccountDesk.h"

namespace shop::server::demo {

// "/captcha": a new picture of four digits, its answer kept for the client behind the "_shop_captcha" cookie.
class CaptchaRoutes {
 public:
  explicit CaptchaRoutes(AccountDesk& desk) : desk_(&desk) {}

  void install(LoopbackServer& server);

 private:
  Reply captcha(const RecordedRequest& request);

  AccountDesk* desk_;
};

}  // namespace shop::server::demo
