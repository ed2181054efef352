/*
 * Tests the sign-in screen opened from a tab. It checks the layout, the refusal of empty fields,
 * the handling of a successful reply (session kept, cart counted, cart tab shown), success replies
 * without a user object, locked-account and other failure codes, the refilled login name, the
 * registration handoff and the cart badge. SetUp launches the app. The fill helper forgets launch
 * traffic, opens the screen from tab 1 and types both fields, and tapLogin taps and settles. Tests
 * with several cases relaunch for each one so that no state carries over.
 */
#include "account/NavRootViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "account/AccountForm.h"
#include "account/FindPasswordViewController.h"
#include "account/RegisterViewController.h"
#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "services/ICSessionHelper.h"
#include "services/LocalStoreKeys.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

using Hud = kit::ProgressHud;

class SignIn : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
  }

  // Opens the screen from the cart tab and types the two fields.
  std::shared_ptr<NavRootViewController> fill(const std::string& loginName, const std::string& password) {
    forgetLaunch();
    auto screen = openSignInFromTab(1);
    EXPECT_NE(screen, nullptr);
    // The expectation above is non-fatal, so the helper hands back null when the screen did not
    // open.
    if (!screen) return nullptr;
    driver().type(screen->fieldUser(), loginName);
    driver().type(screen->fieldPassword(), password);
    return screen;
  }

  void tapLogin(const NavRootViewController& screen) {
    ASSERT_TRUE(driver().tap(screen.buttonLogin()));
    settle();
  }
};

TEST_F(SignIn, LaysOutTheScreenAndItsBar) {
  auto screen = openSignInFromTab(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "登录");
  EXPECT_EQ(screen->navigationItem().rightItem(), nullptr);
  EXPECT_TRUE(driver().find("common_navBack"));
  // The x of 112.5 is (320 − 95) / 2, which centres the 95-point head image. The fields likewise
  // keep 24 points on each side.
  EXPECT_EQ(screen->imageHead()->frame(), kit::Rect(112.5, 80, 95, 95));
  EXPECT_EQ(screen->fieldUser()->frame(), kit::Rect(24, 199, 272, 28));
  EXPECT_EQ(screen->fieldUser()->placeholder(), "手机号/邮箱");
  EXPECT_EQ(screen->fieldPassword()->frame(), kit::Rect(24, 247, 272, 28));
  EXPECT_TRUE(screen->fieldPassword()->isSecureTextEntry());
  EXPECT_EQ(screen->buttonLogin()->frame(), kit::Rect(26, 300, 268, 44));
  EXPECT_EQ(screen->buttonForget()->frame(), kit::Rect(224, 357, 70, 20));
  EXPECT_EQ(screen->buttonRegister()->frame(), kit::Rect(184, 357, 40, 20));
  EXPECT_TRUE(driver().shows("找回密码"));
  EXPECT_TRUE(driver().shows("注册"));
}

TEST_F(SignIn, EmptyFieldsAreRefusedWithoutARequest) {
  struct Case {
    std::string loginName;
    std::string password;
    std::string message;
  };
  for (const auto& [loginName, password, message] :
       {Case{"", "", "请输入账号"}, Case{"", "secret", "请输入账号"}, Case{"13800138000", "", "请输入密码"}}) {
    SCOPED_TRACE(message);
    relaunch();
    auto screen = fill(loginName, password);
    tapLogin(*screen);
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, message, true}));
  }
  // Apart from what the home tab requests at launch, no refused attempt reached the server.
  EXPECT_TRUE(requestsBeyondHomeTab().empty());
}

TEST_F(SignIn, SuccessKeepsTheSessionClosesAndFetchesTheCart) {
  replySignIn();
  replyCart("3");
  // The leading space is sent and stored unchanged, so the login name is not trimmed.
  auto screen = fill(" 13800138000", "secret");
  tapLogin(*screen);

  const auto sent = server.requestsTo("/sign_in.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("account[login_name]"), " 13800138000");
  EXPECT_EQ(sent[0].formValue("account[password]"), "secret");
  // One fetch for the count after signing in, one from the cart tab that the gate then shows.
  EXPECT_EQ(server.requestsTo("/cart.json").size(), 2u);
  const auto texts = hudTexts();
  ASSERT_GE(texts.size(), 2u);
  // Only the first two texts are fixed: progress, then success. The cart tab may add more after
  // them.
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2),
            (std::vector<std::string>{"正在登录...", "登录成功"}));
  const auto& history = Hud::shared().history();
  EXPECT_TRUE(std::any_of(history.begin(), history.end(),
                          [](const Hud::Event& e) { return e.text == "登录成功" && e.blocking; }));

  ASSERT_TRUE(appDelegate().userLogin());
  EXPECT_EQ(appDelegate().userLogin()->account_id, "42");
  EXPECT_EQ(ICSessionHelper::userGetinfo()->at("account_id"), "42");
  EXPECT_EQ(defaults().string(local_store::kUsername), " 13800138000");
  EXPECT_EQ(defaults().string(local_store::kCartNum), "3");
  // The screen was opened from tab 1, and success selects that tab with only its root left on the
  // stack.
  EXPECT_EQ(tabs()->selectedIndex(), 1u);
  EXPECT_EQ(driver().navigationStack(), std::vector<std::string>{"TabThreeViewController"});

  // The password must never appear in any log line.
  for (const auto& line : logLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;

  // After a relaunch, the stored user and cookies restore the session.
  relaunch();
  ASSERT_TRUE(appDelegate().userLogin()) << "the session outlives the process";
  ASSERT_FALSE(cookies().allCookies().empty());
  EXPECT_EQ(cookies().allCookies()[0].value, "fresh-session");
}

TEST_F(SignIn, SuccessWithoutAUserRecordIsABadReply) {
  // The replies are a success with no data, with a string, and with an array holding a user. Each
  // lacks a user object and must be rejected as a bad reply.
  for (const auto& reply : {successReply(), successReply("ok"), successReply(kit::Json::array({sampleUser()}))}) {
    SCOPED_TRACE(reply.body);
    relaunch();
    server.on("POST", "/sign_in.json").reply(reply);
    replyCart("3");
    auto screen = fill("13800138000", "secret");
    tapLogin(*screen);

    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "网络通信错误，数据异常", true}));
    // A rejected reply stores nothing: no user, no name, no cookies, and no cart fetch.
    EXPECT_FALSE(appDelegate().userLogin());
    EXPECT_FALSE(ICSessionHelper::userIsLoginSelf());
    EXPECT_FALSE(defaults().string(local_store::kUsername));
    EXPECT_FALSE(defaults().data(local_store::kUserCookies));
    EXPECT_EQ(topScreen<NavRootViewController>(), screen);
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    EXPECT_TRUE(server.requestsTo("/cart.json").empty());
  }
}

TEST_F(SignIn, LockedCodeOpensUnlockAsNumberOrText) {
  // Code 601 opens the unlock form whether the reply sends it as a number or as text.
  for (const auto& code : {kit::Json(601), kit::Json("601")}) {
    SCOPED_TRACE(code.dump());
    relaunch();
    server.on("POST", "/sign_in.json").reply(failReply("账号已锁定，请解锁", code));
    auto screen = fill("13800138000", "wrong");
    tapLogin(*screen);

    auto unlock = topScreen<FindPasswordViewController>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->viewType(), AccountForm::kUnlockAccount);
    EXPECT_EQ(driver().navigationStack(),
              (std::vector<std::string>{"NavRootViewController", "FindPasswordViewController"}));
    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, "账号已锁定，请解锁", true}));
    EXPECT_FALSE(appDelegate().userLogin());
  }
}

TEST_F(SignIn, FailureMessagesAreMappedOrShownAsTheyCame) {
  struct Case {
    std::string message;
    std::string shown;
    bool blocking;
  };
  // Known failure keys become fixed texts shown as non-blocking errors, while an unknown message
  // is shown verbatim as a blocking error. All cases use code 600.
  for (const auto& [message, shown, blocking] :
       {Case{"authentication.failure.unconfirmed", "继续操作前请先到邮箱激活您的账号", false},
        Case{"authentication.failure.locked", "账号被锁定", false}, Case{"密码错误", "密码错误", true}}) {
    SCOPED_TRACE(message);
    relaunch();
    server.on("POST", "/sign_in.json").reply(failReply(message, kit::Json(600)));
    auto screen = fill("13800138000", "wrong");
    tapLogin(*screen);

    EXPECT_EQ(lastHud(), (Hud::Event{Hud::Kind::Error, shown, blocking}));
    EXPECT_EQ(topScreen<NavRootViewController>(), screen) << "no unlock without code 601";
    EXPECT_EQ(screen->fieldPassword()->text(), "wrong");
  }
}

TEST_F(SignIn, StoredLoginNameIsRefilledOnEveryAppearance) {
  // The stored login name is written into the field every time the screen appears. Edits made
  // before leaving are overwritten when it comes back.
  defaults().setString(local_store::kUsername, "player@example.com");
  auto screen = openSignInFromTab(2);
  EXPECT_EQ(screen->fieldUser()->text(), "player@example.com");

  driver().type(screen->fieldUser(), "-other");
  ASSERT_TRUE(driver().tap(screen->buttonForget()));
  settle();
  auto recovery = topScreen<FindPasswordViewController>();
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->viewType(), AccountForm::kRecoverPassword);
  screen->navigationController()->popViewController(true);
  settle();
  EXPECT_EQ(screen->fieldUser()->text(), "player@example.com");
}

TEST_F(SignIn, RegistrationGetsTheOpenersValueAndSuccessOperation) {
  auto screen = openSignInFromTab(2);
  ASSERT_TRUE(driver().tap(screen->buttonRegister()));
  settle();
  auto registration = topScreen<RegisterViewController>();
  ASSERT_NE(registration, nullptr);
  // Opened from tab 2, the registration screen is handed the sign-in screen's source value.
  EXPECT_EQ(registration->viewFather(), AppComposition::kSignInFromPersonalTab);
  ASSERT_TRUE(registration->myLoginSuccess());
  // A user is set before the callback runs, as a finished registration would leave one, and the
  // callback then selects tab 2.
  appDelegate().setUserLogin(Object_User{.account_id = "42"});
  registration->myLoginSuccess()(registration->viewFather());
  settle();
  EXPECT_EQ(tabs()->selectedIndex(), 2u);
}

TEST_F(SignIn, CartCountFromTheCookieMovesTheBadge) {
  auto badge = std::make_shared<kit::Label>();
  badge->setHidden(true);
  appDelegate().setLabelRedDot(badge);
  replySignIn();
  replyCart("5");
  tapLogin(*fill("13800138000", "secret"));
  // The count from the cart reply reaches the badge label installed on the app delegate and
  // unhides it.
  EXPECT_EQ(badge->text(), "5");
  EXPECT_FALSE(badge->isHidden());
}

TEST_F(SignIn, CartReplyWithoutACountKeepsTheEarlierOne) {
  defaults().setString(local_store::kCartNum, "2");
  replySignIn();
  // With no count in the cart reply, the stored count of 2 is kept.
  replyCart();
  tapLogin(*fill("13800138000", "secret"));
  EXPECT_EQ(server.requestsTo("/cart.json").size(), 2u);  // the count fetch and the cart tab's own
  EXPECT_EQ(defaults().string(local_store::kCartNum), "2");
}

}  // namespace
}  // namespace shop::testing
