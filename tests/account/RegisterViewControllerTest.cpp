/*
 * Tests the sign-up screen by driving it through the recovery fixture's fake server, UI driver and
 * HUD history. Each test reaches the screen the way a person does: open() goes through the
 * personal tab's gate to the sign-in screen and taps its register button. fill() types the whole
 * form, always with the captcha text "4821". Tests that loop over cases call relaunch() before
 * each case, so recorded requests, HUD history and screen state start fresh. Assertions read what
 * the server received and what the HUD showed, so each test checks both the request and what the
 * person saw.
 */
#include "account/RegisterViewController.h"

#include <gtest/gtest.h>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "services/ICSessionHelper.h"
#include "services/LocalStoreKeys.h"
#include "tests/account/RecoveryFixture.h"
#include "ui/ICTypeButton.h"

namespace shop::testing {
namespace {

class Registration : public RecoveryFixture {
 protected:
  // Uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros only work in functions
  // returning void. A failed push therefore still returns null to the caller.
  std::shared_ptr<RegisterViewController> open() {
    auto signIn = openSignIn();
    tapAndSettle(signIn->buttonRegister());
    auto screen = topScreen<RegisterViewController>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }

  // The login name is always typed. An empty SMS code, password or confirmation is not typed at
  // all, so that field stays blank; this is how the validation cases leave a field out.
  void fill(RegisterViewController& screen, const std::string& loginName, const std::string& smsCode,
            const std::string& password, const std::string& again) {
    driver().type(screen.fieldUser(), loginName);
    driver().type(screen.fieldImageCode(), "4821");
    if (!smsCode.empty()) driver().type(screen.fieldAuthCode(), smsCode);
    if (!password.empty()) driver().type(screen.fieldPassword(), password);
    if (!again.empty()) driver().type(screen.fieldPasswordAgain(), again);
  }
};

// The frames are for the 320-point-wide test screen. The captcha image is fetched as soon as the
// screen opens.
TEST_F(Registration, LaysOutTheFormAndLoadsTheCaptcha) {
  auto screen = open();
  EXPECT_EQ(screen->title(), "注册");
  EXPECT_EQ(screen->navigationItem().rightItem(), nullptr);
  EXPECT_TRUE(driver().find("common_navBack"));
  EXPECT_EQ(screen->fieldUser()->frame(), kit::Rect(6, 81, 308, 28));
  EXPECT_EQ(screen->fieldUser()->placeholder(), "手机号/邮箱");
  EXPECT_EQ(screen->fieldImageCode()->frame(), kit::Rect(6, 124.5, 218, 28));
  EXPECT_EQ(screen->imageCode()->frame(), kit::Rect(230, 124.5, 84, 31));
  EXPECT_EQ(screen->viewAuthCode()->frame(), kit::Rect(0, 168, 320, 28.5));
  EXPECT_EQ(screen->fieldAuthCode()->keyboardType(), kit::KeyboardType::NumberPad);
  EXPECT_EQ(screen->separateLine3()->frame(), kit::Rect(6, 28, 218, 0.5));
  EXPECT_EQ(screen->fieldPassword()->frame(), kit::Rect(6, 211.5, 308, 28));
  EXPECT_TRUE(screen->fieldPassword()->isSecureTextEntry());
  EXPECT_EQ(screen->fieldPasswordAgain()->frame(), kit::Rect(6, 255, 308, 28));
  EXPECT_TRUE(screen->fieldPasswordAgain()->isSecureTextEntry());
  EXPECT_EQ(screen->buttonNext()->frame(), kit::Rect(6, 303.5, 308, 44));
  EXPECT_EQ(screen->buttonNext()->layer().cornerRadius, 22);
  EXPECT_EQ(screen->buttonAuthCode()->currentTitle(), "获取验证码");
  // The app delegate holds this screen's code button, the same object, not a copy.
  EXPECT_EQ(appDelegate().buttonAuthCode(), screen->buttonAuthCode());

  // Opening the screen fetches the captcha once. Its loading HUD has already gone by the time the
  // screen has settled. The decoded image is 168 wide, twice the 84-point width of the button it
  // fills.
  EXPECT_EQ(captchaRequests(), 1u);
  EXPECT_EQ(hudTexts(), std::vector<std::string>{"正在加载"});
  EXPECT_FALSE(Hud::shared().isVisible());
  const auto captcha = screen->imageCode()->backgroundImage(kit::ControlState::Normal);
  ASSERT_NE(captcha, nullptr);
  EXPECT_EQ(captcha->width(), 168);
}

TEST_F(Registration, TappingTheCaptchaLoadsAnotherAndAFailedLoadSaysSo) {
  auto screen = open();
  tapAndSettle(screen->imageCode());
  EXPECT_EQ(captchaRequests(), 2u);

  // From here on, every captcha fetch fails with a 500. A failed load shows a blocking error and
  // keeps the previous image instead of clearing it.
  server.on("GET", "/captcha").reply(server::Reply::withStatus(500));
  tapAndSettle(screen->imageCode());
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "网络通信错误", true}));
  EXPECT_NE(screen->imageCode()->backgroundImage(kit::ControlState::Normal), nullptr) << "the old one stays";
}

// Typing into the captcha field ends editing on the login field, and that is when the row is
// checked. For an email address, the SMS row's height drops to 0 at once but the row is hidden
// only after 0.5 s. The rows below keep their frames, so the form leaves a gap and does not close
// up.
TEST_F(Registration, AnEmailAddressFoldsTheSmsRowAwayAndANumberBringsItBack) {
  auto screen = open();
  driver().type(screen->fieldUser(), "player@example.com");
  driver().type(screen->fieldImageCode(), "4821");  // the login field ends editing
  EXPECT_EQ(screen->viewAuthCode()->frame(), kit::Rect(0, 168, 320, 0));
  EXPECT_FALSE(screen->viewAuthCode()->isHidden());
  advance(0.5);
  EXPECT_TRUE(screen->viewAuthCode()->isHidden());
  EXPECT_EQ(screen->fieldPassword()->frame(), kit::Rect(6, 211.5, 308, 28)) << "the rows below stay";
  EXPECT_EQ(screen->buttonNext()->frame().y(), 303.5);

  // Retyping a mobile number and ending editing again restores the 28.5 height and unhides the row
  // at once.
  retype(screen->fieldUser(), "13800138000");
  ASSERT_TRUE(driver().tap(screen->fieldImageCode()));
  EXPECT_FALSE(screen->viewAuthCode()->isHidden());
  EXPECT_EQ(screen->viewAuthCode()->frame(), kit::Rect(0, 168, 320, 28.5));
}

// The number is put back 0.2 s into the fold. At 0.7 s in total the row is still shown at full
// height, so the pending hide does not undo the later restore.
TEST_F(Registration, ANumberTypedBeforeTheRowFoldedKeepsItShown) {
  auto screen = open();
  driver().type(screen->fieldUser(), "player@example.com");
  driver().type(screen->fieldImageCode(), "4821");
  advance(0.2);
  retype(screen->fieldUser(), "13800138000");
  ASSERT_TRUE(driver().tap(screen->fieldImageCode()));
  advance(0.5);
  EXPECT_FALSE(screen->viewAuthCode()->isHidden());
  EXPECT_EQ(screen->viewAuthCode()->frame().height(), 28.5);
}

// Each case is rejected with a blocking error and sends no request: an email address, 10 digits,
// 11 digits starting with 2, and an empty field. The number accepted elsewhere, 13800138000, has
// 11 digits and starts with 1.
TEST_F(Registration, AskingForACodeNeedsAMobileNumber) {
  for (const std::string loginName : {"player@example.com", "1380013800", "23800138000", ""}) {
    SCOPED_TRACE(loginName);
    relaunch();
    auto screen = open();
    if (!loginName.empty()) driver().type(screen->fieldUser(), loginName);
    tapAndSettle(screen->buttonAuthCode());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "请输入正确的手机号", true}));
    EXPECT_TRUE(server.requestsTo("/phone_number_tokens.json").empty());
  }
}

// A request for a code sends the phone number, sends the untyped captcha as an empty value, and
// leaves out authenticity_token. The HUD runs through loading, sending and success. The button is
// then disabled for a 60-second countdown.
TEST_F(Registration, ACodeSentStartsTheCountdownOnTheButton) {
  server.on("POST", "/phone_number_tokens.json").reply(successReply());
  auto screen = open();
  driver().type(screen->fieldUser(), "13800138000");
  tapAndSettle(screen->buttonAuthCode());

  const auto sent = server.requestsTo("/phone_number_tokens.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("phone_number"), "13800138000");
  EXPECT_EQ(sent[0].formValue("captcha"), "") << "an empty captcha is sent as well";
  EXPECT_FALSE(sent[0].formValue("authenticity_token"));
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在获取验证码...", "验证码发送成功"}));
  EXPECT_TRUE(lastHud().blocking);
  EXPECT_FALSE(screen->buttonAuthCode()->isEnabled());

  // After 1 s, 60 − 1 = 59 and the title reads "59S". The handler is called directly because the
  // button is disabled. It reports the seconds left and sends nothing.
  advance(1);
  EXPECT_EQ(screen->buttonAuthCode()->currentTitle(), "59S");
  screen->clickButtonGetCode();
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "59S后才能再次获取验证码", true}));
  EXPECT_EQ(server.requestsTo("/phone_number_tokens.json").size(), 1u);

  // After 1 + 59 = 60 s, the countdown has ended: the original title is back and the button is
  // enabled again.
  advance(59);
  EXPECT_EQ(screen->buttonAuthCode()->currentTitle(), "获取验证码");
  EXPECT_TRUE(screen->buttonAuthCode()->isEnabled());
}

// On a 422 reply, the first message under data.captcha is shown. No countdown starts, so the
// button stays enabled.
TEST_F(Registration, ARefusedCodeShowsTheServersText) {
  server.on("POST", "/phone_number_tokens.json")
      .reply(server::Reply::json({{"status", "fail"}, {"data", {{"captcha", {"验证码错误"}}}}}, 422));
  auto screen = open();
  driver().type(screen->fieldUser(), "13800138000");
  tapAndSettle(screen->buttonAuthCode());
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "验证码错误", true}));
  EXPECT_TRUE(screen->buttonAuthCode()->isEnabled());
}

// The checks run in this order: login name, SMS code, password length, then matching passwords.
// The first failing check gives the only message, and nothing is posted to /sign_up.json.
TEST_F(Registration, SignUpChecksTheFormInOrder) {
  struct Case {
    std::string loginName, smsCode, password, again, message;
  };
  // "pass123" has 7 characters, one short of 8. The email case has no SMS code yet reaches the
  // length check, so an email address does not need a code. The seven Chinese characters take 21
  // bytes in UTF-8 and are still rejected, so length is counted in characters, not bytes.
  for (const auto& [loginName, smsCode, password, again, message] : {
           Case{"", "123456", "password1", "password1", "请输入手机号或邮箱"},
           Case{"13800138000", "", "password1", "password1", "请输入验证码"},
           Case{"13800138000", "123456", "pass123", "pass123", "请输入8位以上的密码"},
           Case{"player@example.com", "", "pass123", "pass123", "请输入8位以上的密码"},
           Case{"13800138000", "123456", "password1", "password2", "两次密码输入不同"},
           Case{"13800138000", "123456", "密码密码密码密", "密码密码密码密", "请输入8位以上的密码"},
       }) {
    SCOPED_TRACE(message);
    relaunch();
    auto screen = open();
    fill(*screen, loginName, smsCode, password, again);
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, message, true}));
    EXPECT_TRUE(server.requestsTo("/sign_up.json").empty());
  }
}

// An email sign-up sends account[email] with the captcha and both passwords. It makes no sign-in
// request and pops back to the sign-in screen with a success message. No user is signed in
// afterwards.
TEST_F(Registration, AnEmailSignUpGoesBackToSignInToWaitForActivation) {
  server.on("POST", "/sign_up.json").reply(successReply());
  auto screen = open();
  fill(*screen, "player@example.com", "123456", "password1", "password1");
  tapAndSettle(screen->buttonNext());

  const auto sent = server.requestsTo("/sign_up.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[email]"), "player@example.com");
  // The SMS code field was typed but is left out for an email address, as is the phone number.
  EXPECT_FALSE(sent[0].formValue("account[phone_number]"));
  EXPECT_FALSE(sent[0].formValue("account[pending_phone_number_token]"));
  EXPECT_EQ(sent[0].formValue("account[captcha]"), "4821");
  EXPECT_EQ(sent[0].formValue("account[password]"), "password1");
  EXPECT_EQ(sent[0].formValue("account[password_confirmation]"), "password1");
  EXPECT_TRUE(server.requestsTo("/sign_in.json").empty());
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Success, "注册成功,请前往邮箱激活账号。", true}));
  EXPECT_FALSE(appDelegate().userLogin());
}

// A phone sign-up sends the phone number with the SMS code as the pending token, then signs in
// with the same login name and password. That sets the session, the user info and the stored
// cookies. It does not store the username and does not fetch the cart. The sign-in stack closes
// onto the personal tab, now selected.
TEST_F(Registration, APhoneSignUpSignsInAndClosesTheSignInStack) {
  server.on("POST", "/sign_up.json").reply(successReply());
  replySignIn();
  auto screen = open();
  fill(*screen, "13800138000", "123456", "password1", "password1");
  tapAndSettle(screen->buttonNext());

  const auto signUp = server.requestsTo("/sign_up.json");
  ASSERT_EQ(signUp.size(), 1u);
  EXPECT_EQ(signUp[0].formValue("account[phone_number]"), "13800138000");
  EXPECT_EQ(signUp[0].formValue("account[pending_phone_number_token]"), "123456");
  const auto signIn = server.requestsTo("/sign_in.json");
  ASSERT_EQ(signIn.size(), 1u);
  EXPECT_EQ(signIn[0].formValue("account[login_name]"), "13800138000");
  EXPECT_EQ(signIn[0].formValue("account[password]"), "password1");

  EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在注册...", "注册成功"}));
  ASSERT_TRUE(appDelegate().userLogin());
  EXPECT_EQ(appDelegate().userLogin()->account_id, "42");
  EXPECT_EQ(ICSessionHelper::userGetinfo()->at("account_id"), "42");
  EXPECT_TRUE(defaults().data(local_store::kUserCookies));
  EXPECT_FALSE(defaults().string(local_store::kUsername)) << "only the sign-in screen keeps the name";
  EXPECT_TRUE(server.requestsTo("/cart.json").empty());
  EXPECT_EQ(tabs()->selectedIndex(), 2u) << "the personal tab's gate got its value back";
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabFourViewController"});
  // Every log line is searched for the password text.
  for (const auto& line : logLines()) EXPECT_EQ(line.find("password1"), std::string::npos) << line;
}

// The error for the field is built from its human_name followed by its message: "手机号" + "已被使用".
// The form stays filled in, and the captcha is not fetched again.
TEST_F(Registration, ARefusedSignUpShowsTheFieldsError) {
  server.on("POST", "/sign_up.json")
      .reply(server::Reply::json(
          {{"status", "fail"}, {"data", {{"phone_number", {{"human_name", "手机号"}, {"message", "已被使用"}}}}}},
          422));
  auto screen = open();
  fill(*screen, "13800138000", "123456", "password1", "password1");
  tapAndSettle(screen->buttonNext());
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "手机号已被使用", true}));
  EXPECT_EQ(topScreen<RegisterViewController>(), screen);
  EXPECT_EQ(screen->fieldPassword()->text(), "password1");
  EXPECT_EQ(captchaRequests(), 1u) << "the captcha is not renewed";
}

// Here sign-up succeeds but the sign-in that follows does not.
TEST_F(Registration, ARefusedSignInAfterSignUpStaysOnTheForm) {
  struct Case {
    server::Reply reply;
    Hud::Event shown;
  };
  for (const auto& [reply, shown] : {
           // Replies marked locked or unconfirmed show fixed texts that do not block. Any other
           // failure shows the server's text and blocks. A success whose data is the string "ok"
           // counts as a data error. In every case the form stays on top and no one is signed in.
           Case{failReply("authentication.failure.locked", kit::Json(601)), {Hud::Kind::Error, "账号被锁定", false}},
           Case{failReply("authentication.failure.unconfirmed"),
                {Hud::Kind::Error, "继续操作前请先到邮箱激活您的账号", false}},
           Case{failReply("账号或密码错误"), {Hud::Kind::Error, "账号或密码错误", true}},
           Case{successReply("ok"), {Hud::Kind::Error, "网络通信错误，数据异常", true}},
       }) {
    SCOPED_TRACE(shown.text);
    relaunch();
    server.on("POST", "/sign_up.json").reply(successReply());
    server.on("POST", "/sign_in.json").reply(reply);
    auto screen = open();
    fill(*screen, "13800138000", "123456", "password1", "password1");
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), shown);
    EXPECT_EQ(topScreen<RegisterViewController>(), screen) << "no unlock is opened from here";
    EXPECT_FALSE(appDelegate().userLogin());
  }
}

// The back action pops straight back to the sign-in screen.
TEST_F(Registration, BackReturnsToSignIn) {
  auto screen = open();
  screen->setNavLeftAction();
  settle();
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
}

}  // namespace
}  // namespace shop::testing
