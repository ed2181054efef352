/*
 * Tests the last recovery step, the screen that sets a new password. It is pushed straight onto
 * the sign-in stack with the phone number, captcha and SMS code that the code step would hand it.
 * open() takes a callback that sets those values before the push; the overload without arguments
 * gives all three. The tests type the two passwords, tap the button, then read what was posted to
 * /password.json and the last HUD event. Unlike the sign-up screen, this screen's messages do not
 * block.
 */
#include <gtest/gtest.h>

#include <functional>

#include "account/SetNewPasswordViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/account/RecoveryFixture.h"
#include "ui/ICTypeButton.h"

namespace shop::testing {
namespace {

class SetNewPassword : public RecoveryFixture {
 protected:
  // Pushed onto the sign-in stack with what the code step would have handed it.
  std::shared_ptr<SetNewPasswordViewController> open() {
    return open([](SetNewPasswordViewController& screen) {
      screen.setStrPhoneNum("13800138000");
      screen.setStrImageCode("4821");
      screen.setStrAuthCode("123456");
    });
  }
  // The callback runs before the push, so the values are in place when the screen first appears.
  std::shared_ptr<SetNewPasswordViewController> open(const std::function<void(SetNewPasswordViewController&)>& give) {
    auto signIn = openSignIn();
    auto screen = std::make_shared<SetNewPasswordViewController>();
    give(*screen);
    signIn->navigationController()->pushViewController(screen, true);
    settle();
    return screen;
  }
  // An empty string is not typed, so that field stays blank.
  void typePasswords(SetNewPasswordViewController& screen, const std::string& password, const std::string& again) {
    if (!password.empty()) driver().type(screen.fieldPassword(), password);
    if (!again.empty()) driver().type(screen.fieldPasswordAgain(), again);
  }
};

// The back action pops to the sign-in screen.
TEST_F(SetNewPassword, LaysOutTwoSecretRowsAndTheButtonUnderASeeThroughBar) {
  auto screen = open();
  EXPECT_EQ(screen->title(), "设置新密码");
  EXPECT_EQ(screen->fieldPassword()->frame(), kit::Rect(6, 71, 308, 28));
  EXPECT_EQ(screen->fieldPassword()->placeholder(), "请输入至少8位字母或数字");
  EXPECT_TRUE(screen->fieldPassword()->isSecureTextEntry());
  EXPECT_EQ(screen->fieldPasswordAgain()->frame(), kit::Rect(6, 114.5, 308, 28));
  EXPECT_EQ(screen->fieldPasswordAgain()->placeholder(), "请再次输入密码");
  EXPECT_TRUE(screen->fieldPasswordAgain()->isSecureTextEntry());
  EXPECT_EQ(screen->buttonNext()->frame(), kit::Rect(6, 163, 308, 44));
  EXPECT_EQ(screen->buttonNext()->currentTitle(), "确定");
  EXPECT_TRUE(screen->navigationController()->navigationBar().isTranslucent());

  screen->setNavLeftAction();
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
}

// The cases are a 7-character password, a missing confirmation and a mismatch. Each shows a
// non-blocking error and sends nothing. These texts differ from the sign-up screen's wording.
TEST_F(SetNewPassword, ChecksThePasswordsWithoutDimmingAndSendsNothing) {
  struct Case {
    std::string password, again, message;
  };
  for (const auto& [password, again, message] : {
           Case{"pass123", "pass123", "请输入8位以上密码"},
           Case{"password1", "", "请再次输入密码"},
           Case{"password1", "password2", "两次密码输入结果不同"},
       }) {
    SCOPED_TRACE(message);
    relaunch();
    auto screen = open();
    typePasswords(*screen, password, again);
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, message, false}));
    EXPECT_TRUE(server.requestsTo("/password.json").empty());
  }
}

// The request carries the three values handed to the screen plus both passwords. Success shows a
// non-blocking message and pops back to the sign-in screen.
TEST_F(SetNewPassword, SendsTheRecoveryWithWhatItWasGivenAndGoesBackToSignIn) {
  server.on("POST", "/password.json").reply(successReply());
  auto screen = open();
  typePasswords(*screen, "password1", "password1");
  tapAndSettle(screen->buttonNext());

  const auto sent = server.requestsTo("/password.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[phone_number]"), "13800138000");
  EXPECT_EQ(sent[0].formValue("account[captcha]"), "4821");
  EXPECT_EQ(sent[0].formValue("account[pending_phone_number_token]"), "123456");
  EXPECT_EQ(sent[0].formValue("account[password]"), "password1");
  EXPECT_EQ(sent[0].formValue("account[password_confirmation]"), "password1");
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Success, "密码修改成功", false}));
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
}

// Only the captcha is handed over, and it is empty. The phone number and the token are then left
// out of the request altogether, while the empty captcha is still sent. formItems compares the
// whole list in order.
TEST_F(SetNewPassword, LeavesOutWhatItWasNotGivenAndSendsAGivenEmptyText) {
  server.on("POST", "/password.json").reply(successReply());
  auto screen = open([](SetNewPasswordViewController& given) { given.setStrImageCode(""); });
  typePasswords(*screen, "password1", "password1");
  tapAndSettle(screen->buttonNext());

  const auto sent = server.requestsTo("/password.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formItems(), (server::NameValues{{"account[captcha]", ""},
                                                     {"account[password]", "password1"},
                                                     {"account[password_confirmation]", "password1"}}));
}

// Any refusal shows the screen's own retry text instead of the server's. The screen and the typed
// password stay.
TEST_F(SetNewPassword, ARefusalAsksToTryAgainAndKeepsTheScreen) {
  server.on("POST", "/password.json").reply(failReply("短信验证码错误"));
  auto screen = open();
  typePasswords(*screen, "password1", "password1");
  tapAndSettle(screen->buttonNext());
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "出错啦,请重试!", false}));
  EXPECT_EQ(topScreen<SetNewPasswordViewController>(), screen);
  EXPECT_EQ(screen->fieldPassword()->text(), "password1");
}

}  // namespace
}  // namespace shop::testing
