/*
 * Shared setup for the recovery tests: serves a generated PNG as the captcha image and launches
 * the app. openSignIn opens sign-in from tab 2, openChannel pushes the channel screen in a given
 * mode on top, and tapAndSettle and retype are small input helpers.
 */
#include "tests/account/RecoveryFixture.h"

#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace shop::testing {

void RecoveryFixture::SetUp() {
  AppTest::SetUp();
  // A solid 168x62 image encoded as PNG, so captcha requests get a real image.
  const auto png = kit::Image::filled(168, 62, {251, 146, 21, 255}, 2)->encodePng().value();
  server.on("GET", "/captcha").reply(server::Reply::text(std::string(png.begin(), png.end()), "image/png"));
  launch();
}

std::shared_ptr<NavRootViewController> RecoveryFixture::openSignIn() {
  forgetLaunch();
  auto signIn = openSignInFromTab(2);
  EXPECT_NE(signIn, nullptr);
  return signIn;
}

std::shared_ptr<FindPasswordViewController> RecoveryFixture::openChannel(int viewType) {
  auto signIn = openSignIn();
  auto channel = std::make_shared<FindPasswordViewController>();
  // The mode is set before pushing, so the screen appears already in that mode.
  channel->setViewType(viewType);
  signIn->navigationController()->pushViewController(channel, true);
  settle();
  return channel;
}

void RecoveryFixture::tapAndSettle(const std::shared_ptr<kit::View>& view) {
  // A failed ASSERT here returns only from this helper; the caller goes on running.
  ASSERT_TRUE(driver().tap(view));
  settle();
}

void RecoveryFixture::retype(const std::shared_ptr<kit::TextField>& field, const std::string& text) {
  // Emptied first so the field holds only the new text.
  field->setText("");
  ASSERT_TRUE(driver().type(field, text));
}

}  // namespace shop::testing
