/*
 * Drives the phone branch of password recovery and account unlock, reached from the sign-in screen
 * through the channel screen. The phone step posts the number and captcha to a token path chosen
 * by the mode, and on success opens the code step, which posts the code, plus the new password
 * when recovering, to /password.json or /unlock.json. open and openCodeScreen build these steps in
 * order on top of RecoveryFixture. A sent code starts a 60-second cool-down that the countdown
 * test shows running out after 60 s, so cases that send a code often end with advance(60) before
 * the next relaunch.
 */
#include <gtest/gtest.h>

#include "account/AccountForm.h"
#include "account/FindPasswordMobileViewController.h"
#include "account/MessageCheckingViewController.h"
#include "frame/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "services/LocalStoreKeys.h"
#include "tests/account/RecoveryFixture.h"
#include "ui/ICTypeButton.h"

namespace shop::testing {
namespace {

class PhoneRecovery : public RecoveryFixture {
 protected:
  // Any mode other than kRecoverPassword posts to the unlock token path.
  static std::string tokenPath(int viewType) {
    return viewType == AccountForm::kRecoverPassword ? "/password/token.json" : "/unlock/token.json";
  }

  // Pushes the channel screen in the given mode, then taps its mobile button to reach the phone
  // step.
  std::shared_ptr<FindPasswordMobileViewController> open(int viewType) {
    auto channel = openChannel(viewType);
    tapAndSettle(channel->buttonMobile());
    return topScreen<FindPasswordMobileViewController>();
  }

  // The code screen, reached by asking for a code with that number and captcha; unless told otherwise, once the
  // HUD saying the code was sent has gone (1.5 s into the cool-down).
  std::shared_ptr<MessageCheckingViewController> openCodeScreen(int viewType, bool pastHud = true) {
    // The success reply must be registered before the phone step's next button is tapped.
    server.on("POST", tokenPath(viewType)).reply(successReply());
    auto phoneScreen = open(viewType);
    driver().type(phoneScreen->fieldUser(), "13800138000");
    driver().type(phoneScreen->fieldAuthCode(), "4821");
    tapAndSettle(phoneScreen->buttonNext());
    // pastHud false lets the countdown test look at the code screen within the cool-down's first
    // second.
    if (pastHud) advance(Hud::displayDuration("验证码发送成功"));
    return topScreen<MessageCheckingViewController>();
  }

  // An empty string leaves that field untouched, so a case can leave any field blank.
  void typeRecovery(MessageCheckingViewController& screen, const std::string& code, const std::string& password,
                    const std::string& again) {
    if (!code.empty()) driver().type(screen.fieldAuthCode(), code);
    if (!password.empty()) driver().type(screen.fieldPassword(), password);
    if (!again.empty()) driver().type(screen.fieldPasswordAgain(), again);
  }
};

TEST_F(PhoneRecovery, PhoneStepLaysOutTheFormAndLoadsTheCaptcha) {
  auto screen = open(AccountForm::kRecoverPassword);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "找回密码");
  EXPECT_EQ(screen->fieldUser()->frame(), kit::Rect(6, 71, 308, 28));
  EXPECT_EQ(screen->fieldUser()->placeholder(), "请输入手机号");
  EXPECT_EQ(screen->fieldUser()->keyboardType(), kit::KeyboardType::NumberPad);
  EXPECT_EQ(screen->fieldAuthCode()->frame(), kit::Rect(6, 114.5, 218, 28));
  EXPECT_EQ(screen->imageCode()->frame(), kit::Rect(230, 111.5, 84, 31));
  EXPECT_EQ(screen->buttonNext()->frame(), kit::Rect(6, 163, 308, 44));
  EXPECT_EQ(screen->buttonNext()->currentTitle(), "下一步");
  // Opening the phone step fetches the captcha image exactly once.
  EXPECT_EQ(captchaRequests(), 1u);
}

TEST_F(PhoneRecovery, PhoneStepNeedsAMobileNumberButNoCaptcha) {
  // Ten digits, a leading 2 and twelve digits are each rejected locally, with no token request
  // sent.
  for (const std::string phone : {"1380013800", "23800138000", "138001380001"}) {
    SCOPED_TRACE(phone);
    relaunch();
    auto screen = open(AccountForm::kRecoverPassword);
    driver().type(screen->fieldUser(), phone);
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "请输入正确的手机号", true}));
    EXPECT_TRUE(server.requestsTo(tokenPath(0)).empty());
  }
  // The reply only lets the valid number reach the server; its failure does not matter here.
  server.on("POST", tokenPath(0)).reply(failReply("x"));
  // Waits out the error HUD before retyping the number.
  advance(Hud::displayDuration("请输入正确的手机号"));
  auto screen = topScreen<FindPasswordMobileViewController>();
  retype(screen->fieldUser(), "13800138000");
  tapAndSettle(screen->buttonNext());
  ASSERT_EQ(server.requestsTo(tokenPath(0)).size(), 1u);
  // The captcha field was never filled and goes as an empty string, so no captcha is needed to ask
  // for a code.
  EXPECT_EQ(server.requestsTo(tokenPath(0))[0].formValue("captcha"), "");
}

TEST_F(PhoneRecovery, ACodeSentOpensTheCodeStepWithTheNumberCaptchaAndMode) {
  for (int viewType : {AccountForm::kRecoverPassword, AccountForm::kUnlockAccount}) {
    SCOPED_TRACE(viewType);
    relaunch();
    auto codeScreen = openCodeScreen(viewType);
    ASSERT_NE(codeScreen, nullptr);
    const auto sent = server.requestsTo(tokenPath(viewType));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("phone_number"), "13800138000");
    EXPECT_EQ(sent[0].formValue("captcha"), "4821");
    EXPECT_EQ(codeScreen->phoneNum(), "13800138000");
    EXPECT_EQ(codeScreen->strImageCode(), "4821");
    EXPECT_EQ(codeScreen->viewType(), viewType);
    EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在获取验证码...", "验证码发送成功"}));
    // Sending a code sets kIsCountdown in the stored defaults.
    EXPECT_TRUE(defaults().boolValue(local_store::kIsCountdown));
    advance(60);
  }
}

TEST_F(PhoneRecovery, ARefusedCodeShowsTheFieldsErrorAndAskingAgainTooSoonIsRefusedHere) {
  // A 422 with field errors shows the field's human_name followed by its message: "手机号" and "未注册"
  // give "手机号未注册".
  server.on("POST", tokenPath(0))
      .reply(server::Reply::json(
          {{"status", "fail"}, {"data", {{"phone_number", {{"human_name", "手机号"}, {"message", "未注册"}}}}}}, 422));
  auto screen = open(AccountForm::kRecoverPassword);
  driver().type(screen->fieldUser(), "13800138000");
  tapAndSettle(screen->buttonNext());
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "手机号未注册", true}));
  EXPECT_EQ(topScreen<FindPasswordMobileViewController>(), screen);

  relaunch();
  auto codeScreen = openCodeScreen(AccountForm::kRecoverPassword);
  // Goes back to the phone step through the back action, then waits 20 s.
  codeScreen->setNavLeftAction();
  advance(20);
  auto phoneScreen = topScreen<FindPasswordMobileViewController>();
  ASSERT_NE(phoneScreen, nullptr);
  tapAndSettle(phoneScreen->buttonNext());
  // About 21.5 s of the cool-down have passed (1.5 s of HUD plus 20 s), so about 38.5 s remain and
  // the message reads 39S; no second request is made.
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "39S后才能再次获取验证码", true}));
  EXPECT_EQ(server.requestsTo(tokenPath(0)).size(), 1u);
}

TEST_F(PhoneRecovery, CodeStepLaysOutPasswordRowsOnlyForARecovery) {
  auto recovery = openCodeScreen(AccountForm::kRecoverPassword);
  EXPECT_EQ(recovery->title(), "短信验证");
  EXPECT_EQ(recovery->labelTitle()->frame(), kit::Rect(0, 74, 320, 25));
  // The shown number is masked with maskedPhoneNum.
  EXPECT_EQ(recovery->labelTitle()->text(), "已向手机138******00发送验证信息!");
  EXPECT_EQ(recovery->fieldAuthCode()->frame(), kit::Rect(6, 103, 218, 28));
  EXPECT_EQ(recovery->buttonAuthCode()->frame(), kit::Rect(230, 100, 84, 31));
  EXPECT_EQ(recovery->fieldPassword()->frame(), kit::Rect(6, 146.5, 308, 28));
  EXPECT_EQ(recovery->fieldPassword()->placeholder(), "请输入至少8位字母或数字");
  EXPECT_EQ(recovery->fieldPasswordAgain()->frame(), kit::Rect(6, 190, 308, 28));
  EXPECT_EQ(recovery->buttonNext()->frame(), kit::Rect(6, 238.5, 308, 44));
  EXPECT_TRUE(driver().find("请再次输入密码"));
  advance(60);

  relaunch();
  auto unlock = openCodeScreen(AccountForm::kUnlockAccount);
  EXPECT_EQ(unlock->buttonNext()->frame(), kit::Rect(6, 151.5, 308, 44));
  // In unlock mode the password field is never added to a view, and the next button sits higher.
  EXPECT_EQ(unlock->fieldPassword()->superview(), nullptr);
  EXPECT_FALSE(driver().find("请再次输入密码"));
}

TEST_F(PhoneRecovery, TheNumberIsMaskedInTheMiddle) {
  // Keeps the first three characters, puts six asterisks in place of the next six, and keeps
  // anything after them: "138001" has nothing left, so it ends in asterisks; strings shorter than
  // four characters come back unchanged.
  for (const auto& [phone, shown] : {std::pair{"13800138000", "138******00"}, std::pair{"138001", "138******"},
                                     std::pair{"13", "13"}, std::pair{"", ""}}) {
    EXPECT_EQ(MessageCheckingViewController::maskedPhoneNum(phone), shown) << phone;
  }
}

TEST_F(PhoneRecovery, TheResendButtonCountsDownAndResendsWithTheSameCaptcha) {
  auto screen = openCodeScreen(AccountForm::kRecoverPassword, false);
  // The code screen's resend button is the very button the app delegate holds.
  EXPECT_EQ(appDelegate().buttonAuthCode(), screen->buttonAuthCode());
  EXPECT_TRUE(screen->buttonAuthCode()->isEnabled()) << "handed over in the cool-down's first second";
  // After one second the button shows 59S and is disabled; after 60 s in all it shows its title
  // again and is enabled.
  advance(1);
  EXPECT_EQ(screen->buttonAuthCode()->currentTitle(), "59S");
  EXPECT_FALSE(screen->buttonAuthCode()->isEnabled());
  advance(59);
  EXPECT_EQ(screen->buttonAuthCode()->currentTitle(), "获取验证码");
  ASSERT_TRUE(screen->buttonAuthCode()->isEnabled());

  // Resending reuses the number and captcha entered on the phone step.
  tapAndSettle(screen->buttonAuthCode());
  const auto sent = server.requestsTo(tokenPath(0));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("phone_number"), "13800138000");
  EXPECT_EQ(sent[1].formValue("captcha"), "4821");
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Success, "验证码发送成功", true}));
  EXPECT_FALSE(screen->buttonAuthCode()->isEnabled());
}

TEST_F(PhoneRecovery, ARecoveryChecksTheFormWithoutDimming) {
  struct Case {
    std::string code, password, again, message;
  };
  // Each case fails exactly one local check, in this order: missing code, a password under 8
  // characters ("pass123" has 7), no repeat, and a repeat that differs.
  for (const auto& [code, password, again, message] : {
           Case{"", "password1", "password1", "请输入验证码"},
           Case{"123456", "pass123", "pass123", "请输入8位以上密码"},
           Case{"123456", "password1", "", "请再次输入密码"},
           Case{"123456", "password1", "password2", "两次密码输入结果不同"},
       }) {
    SCOPED_TRACE(message);
    relaunch();
    auto screen = openCodeScreen(AccountForm::kRecoverPassword);
    typeRecovery(*screen, code, password, again);
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, message, false}));
    EXPECT_TRUE(server.requestsTo("/password.json").empty());
    advance(60);
  }
}

TEST_F(PhoneRecovery, ARecoverySetsTheNewPasswordAndGoesBackToSignIn) {
  server.on("POST", "/password.json").reply(successReply());
  auto screen = openCodeScreen(AccountForm::kRecoverPassword);
  typeRecovery(*screen, "123456", "password1", "password1");
  tapAndSettle(screen->buttonNext());

  const auto sent = server.requestsTo("/password.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[phone_number]"), "13800138000");
  EXPECT_EQ(sent[0].formValue("account[captcha]"), "4821");
  // The typed code goes as pending_phone_number_token, and no authenticity_token is sent.
  EXPECT_EQ(sent[0].formValue("account[pending_phone_number_token]"), "123456");
  EXPECT_EQ(sent[0].formValue("account[password]"), "password1");
  EXPECT_EQ(sent[0].formValue("account[password_confirmation]"), "password1");
  EXPECT_FALSE(sent[0].formValue("authenticity_token"));
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Success, "密码修改成功", false}));
  // Success returns to the sign-in screen, and no log line may contain the password.
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
  for (const auto& line : logLines()) EXPECT_EQ(line.find("password1"), std::string::npos) << line;
}

TEST_F(PhoneRecovery, ARefusedRecoveryAsksToTryAgainWhateverTheServerSaid) {
  server.on("POST", "/password.json")
      .reply(server::Reply::json({{"status", "fail"}, {"data", {{"pending_phone_number_token", {"短信验证码错误"}}}}},
                                 422));
  auto screen = openCodeScreen(AccountForm::kRecoverPassword);
  typeRecovery(*screen, "123456", "password1", "password1");
  tapAndSettle(screen->buttonNext());
  // Whatever the server's error, the same generic text is shown and the code step stays on top.
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "出错啦,请重试!", false}));
  EXPECT_EQ(topScreen<MessageCheckingViewController>(), screen);
}

TEST_F(PhoneRecovery, AnUnlockSendsEvenAnEmptyCodeAndShowsTheServersText) {
  server.on("POST", "/unlock.json").reply(failReply("短信验证码错误"));
  auto screen = openCodeScreen(AccountForm::kUnlockAccount);
  // Unlock makes no local checks, so an empty code is still posted and the server's text is shown
  // as it came.
  tapAndSettle(screen->buttonNext());
  auto sent = server.requestsTo("/unlock.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[pending_phone_number_token]"), "");
  EXPECT_EQ(sent[0].formValue("account[phone_number]"), "13800138000");
  EXPECT_EQ(sent[0].formValue("account[captcha]"), "4821");
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "短信验证码错误", true}));

  server.on("POST", "/unlock.json").reply(successReply());
  // Waits out the error HUD before typing the right code and trying again.
  advance(Hud::displayDuration("短信验证码错误"));
  driver().type(screen->fieldAuthCode(), "123456");
  tapAndSettle(screen->buttonNext());
  EXPECT_EQ(hudTexts().back(), "账号解锁成功");
  EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Success, "账号解锁成功", true}));
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
}

}  // namespace
}  // namespace shop::testing
