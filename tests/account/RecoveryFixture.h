#pragma once

#include <memory>
#include <string>

#include "account/FindPasswordViewController.h"
#include "account/NavRootViewController.h"
#include "platform/ui/ProgressHud.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// The sign-in stack opened from the personal tab, with the server drawing captchas, for the sign-up and
// recovery screens pushed onto it.
class RecoveryFixture : public AppTest {
 protected:
  using Hud = kit::ProgressHud;

  void SetUp() override;

  // The sign-in screen, opened through the personal tab's gate; the launch forgotten.
  std::shared_ptr<NavRootViewController> openSignIn();
  // The channel screen in the mode, pushed as the sign-in screen pushes it, and settled.
  std::shared_ptr<FindPasswordViewController> openChannel(int viewType);
  // Taps the view and settles.
  void tapAndSettle(const std::shared_ptr<kit::View>& view);
  // Replaces the field's text by typing the new one.
  void retype(const std::shared_ptr<kit::TextField>& field, const std::string& text);

  std::size_t captchaRequests() const { return server.requestsTo("/captcha").size(); }
};

}  // namespace shop::testing
