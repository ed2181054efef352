/*
 * Tests the recovery screens reached from sign-in: the channel screen whose mode sets its titles
 * and passes on to the phone and email screens, and the email screen's form, its captcha and its
 * send. The fixture opens the channel in a mode and counts captcha requests; each case relaunches
 * so the HUD history and the server's records start empty.
 */
#include "account/FindPasswordViewController.h"

#include <gtest/gtest.h>

#include "account/AccountForm.h"
#include "account/FindPasswordMobileViewController.h"
#include "account/FindPswByEmailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/account/RecoveryFixture.h"
#include "ui/ICTypeButton.h"

namespace shop::testing {
namespace {

class RecoveryChannel : public RecoveryFixture {};

TEST_F(RecoveryChannel, TitlesFollowTheMode) {
  struct Case {
    int viewType;
    std::string title, mobile, email;
  };
  // One case per mode, recovering a password or unlocking an account; only the titles differ.
  for (const auto& [viewType, title, mobile, email] :
       {Case{AccountForm::kRecoverPassword, "找回方式", "通过手机找回", "通过邮箱找回"},
        Case{AccountForm::kUnlockAccount, "解锁方式", "通过手机解锁", "通过邮箱解锁"}}) {
    SCOPED_TRACE(title);
    relaunch();
    auto channel = openChannel(viewType);
    EXPECT_EQ(channel->title(), title);
    ASSERT_NE(channel->buttonMobile(), nullptr);
    EXPECT_EQ(channel->buttonMobile()->currentTitle(), mobile);
    EXPECT_EQ(channel->buttonMobile()->layer().borderWidth, 0.5);
    EXPECT_EQ(channel->buttonEmail()->currentTitle(), email);
    EXPECT_TRUE(driver().find("login_background"));
    // The channel screen shows no captcha: only the email form loads one.
    EXPECT_EQ(captchaRequests(), 0u);
  }
}

TEST_F(RecoveryChannel, EachButtonOpensItsChannelInTheSameMode) {
  auto channel = openChannel(AccountForm::kUnlockAccount);
  tapAndSettle(channel->buttonMobile());
  auto phone = topScreen<FindPasswordMobileViewController>();
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->viewType(), AccountForm::kUnlockAccount);
  // Pops the phone screen so the channel screen is on top for the email button.
  phone->setNavLeftAction();
  settle();

  tapAndSettle(channel->buttonEmail());
  auto email = topScreen<FindPswByEmailViewController>();
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(email->viewType(), AccountForm::kUnlockAccount);
  EXPECT_EQ(driver().navigationStack(), (std::vector<std::string>{"NavRootViewController", "FindPasswordViewController",
                                                                  "FindPswByEmailViewController"}));
  // Pops back to the sign-in root, leaving the stack as the next test expects it.
  channel->setNavLeftAction();
  settle();
}

class EmailRecovery : public RecoveryFixture {
 protected:
  std::shared_ptr<FindPswByEmailViewController> open(int viewType) {
    auto channel = openChannel(viewType);
    tapAndSettle(channel->buttonEmail());
    return topScreen<FindPswByEmailViewController>();
  }
};

TEST_F(EmailRecovery, LaysOutTheFormAndLoadsTheCaptcha) {
  auto screen = open(1);
  ASSERT_NE(screen, nullptr);
  // The title stays the same whatever the mode passed in.
  EXPECT_EQ(screen->title(), "找回密码") << "in both modes";
  EXPECT_EQ(screen->fieldUser()->frame(), kit::Rect(6, 71, 308, 28));
  EXPECT_EQ(screen->fieldUser()->placeholder(), "请输入邮箱");
  // The code field stops at 224 and the image starts 6 points on; the image is 3 points taller
  // above and below, so their centres line up.
  EXPECT_EQ(screen->fieldAuthCode()->frame(), kit::Rect(6, 114.5, 218, 28));
  EXPECT_EQ(screen->imageCode()->frame(), kit::Rect(230, 111.5, 84, 31));
  EXPECT_EQ(screen->buttonNext()->frame(), kit::Rect(6, 163, 308, 44));
  EXPECT_EQ(screen->buttonNext()->currentTitle(), "发送验证邮件");
  EXPECT_EQ(captchaRequests(), 1u);
  EXPECT_NE(screen->imageCode()->backgroundImage(kit::ControlState::Normal), nullptr);
  // Tapping the captcha image loads a new one, a second request.
  tapAndSettle(screen->imageCode());
  EXPECT_EQ(captchaRequests(), 2u);
}

TEST_F(EmailRecovery, ChecksTheAddressThenTheCaptchaWithoutDimming) {
  struct Case {
    std::string email, captcha, message;
  };
  // The address is checked before the captcha; both refusals are non-blocking errors and nothing
  // is posted.
  for (const auto& [email, captcha, message] :
       {Case{"player", "", "请输入正确的邮箱"}, Case{"player@example.com", "", "请输入验证码"}}) {
    SCOPED_TRACE(message);
    relaunch();
    auto screen = open(0);
    driver().type(screen->fieldUser(), email);
    if (!captcha.empty()) driver().type(screen->fieldAuthCode(), captcha);
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, message, false}));
    EXPECT_TRUE(server.requestsTo("/password.json").empty());
  }
}

TEST_F(EmailRecovery, TheModeChoosesTheMailAndSuccessGoesBackToSignIn) {
  // The mode picks the endpoint: a password mail or an unlock mail, with the same form members.
  for (const auto& [viewType, path] : {std::pair{AccountForm::kRecoverPassword, "/password.json"},
                                       std::pair{AccountForm::kUnlockAccount, "/unlock.json"}}) {
    SCOPED_TRACE(path);
    relaunch();
    server.on("POST", path).reply(successReply());
    auto screen = open(viewType);
    driver().type(screen->fieldUser(), "player@example.com");
    driver().type(screen->fieldAuthCode(), "4821");
    tapAndSettle(screen->buttonNext());

    const auto sent = server.requestsTo(path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("account[email]"), "player@example.com");
    EXPECT_EQ(sent[0].formValue("account[captcha]"), "4821");
    // The first text is the captcha loading when the screen opens, then the send's progress and
    // its result.
    EXPECT_EQ(hudTexts(), (std::vector<std::string>{"正在加载", "正在验证...", "邮件已发送,请前往邮箱查看"}));
    EXPECT_TRUE(lastHud().blocking);
    // Success pops to the sign-in root, past the channel screen.
    EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"NavRootViewController"});
  }
}

TEST_F(EmailRecovery, AFieldErrorOrNoMessageAsksToTryAgain) {
  struct Case {
    server::Reply reply;
    Hud::Event shown;
  };
  const kit::Json fieldError = {{"status", "fail"},
                                {"data", {{"email", {{"human_name", "邮箱"}, {"message", "未找到"}}}}}};
  // A field error and a server error both get the generic retry text, non-blocking; only a failure
  // carrying its own message shows that message, blocking.
  for (const auto& [reply, shown] : {
           Case{server::Reply::json(fieldError, 422), {Hud::Kind::Error, "出错啦,请重试!", false}},
           Case{server::Reply::json({{"status", "error"}}, 500), {Hud::Kind::Error, "出错啦,请重试!", false}},
           Case{failReply("该邮箱未注册"), {Hud::Kind::Error, "该邮箱未注册", true}},
       }) {
    SCOPED_TRACE(shown.text);
    relaunch();
    server.on("POST", "/password.json").reply(reply);
    auto screen = open(0);
    driver().type(screen->fieldUser(), "player@example.com");
    driver().type(screen->fieldAuthCode(), "4821");
    tapAndSettle(screen->buttonNext());
    EXPECT_EQ(lastHud(), shown);
    EXPECT_EQ(topScreen<FindPswByEmailViewController>(), screen);
    // A failure keeps the form, captcha text included, so the user can send again.
    EXPECT_EQ(screen->fieldAuthCode()->text(), "4821");
  }
}

}  // namespace
}  // namespace shop::testing
