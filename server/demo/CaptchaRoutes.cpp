/*
 * Serves a freshly drawn captcha picture and hands its id back in a cookie, with no caching so
 * each request draws anew.
 */
#include "server/demo/CaptchaRoutes.h"

#include "server/demo/CaptchaImage.h"
#include "server/demo/DemoOutbox.h"

namespace shop::server::demo {

void CaptchaRoutes::install(LoopbackServer& server) {
  server.on("GET", "/captcha").handle([this](const RecordedRequest& request) { return captcha(request); });
}

Reply CaptchaRoutes::captcha(const RecordedRequest& request) {
  // The client's earlier captcha cookie is passed on, or an empty string when it has none.
  const auto drawn = desk_->captchas().draw(request.cookie(CaptchaBook::kCookie).value_or(""), desk_->now());
  DemoOutbox::captcha(drawn.answer);
  // A failed PNG encoding yields an empty body rather than an error status.
  const auto png = CaptchaImage(drawn.answer).png().value_or(kit::Bytes{});
  return Reply::text(std::string(png.begin(), png.end()), "image/png")
      .withHeader("Cache-Control", "no-store")
      .withCookie(std::string(CaptchaBook::kCookie) + "=" + drawn.id + "; Path=/; HttpOnly");
}

}  // namespace shop::server::demo
