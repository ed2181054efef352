/*
 * Tests the sixty-second SMS code cool-down kept by the app delegate's SmsCodeCountdown.
 * CodeScreen hands its button to the countdown when its view loads and requests a code through
 * NetWorkHelper on a tap; a successful reply starts the timer. The scripted server answers the
 * code path with success before launch. Tests follow the button's title and enabled state second
 * by second, the cool-down outliving its screen, a null handover, requests refused while it runs,
 * and a screen opened within the first second.
 */
#include "frame/SmsCodeCountdown.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "services/LocalStoreKeys.h"
#include "services/NetWorkHelper.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

// The scripted server answers this path, and codeRequests counts what reached it.
constexpr char kCodePath[] = "/phone_number_tokens.json";

// A screen with a code button, as registration has: it hands the button to the countdown when it builds its
// view, and asks for a code on a tap, starting the cool-down when the server sent one.
class CodeScreen : public kit::ViewController {
 public:
  void viewDidLoad() override {
    kit::ViewController::viewDidLoad();
    buttonAuthCode = std::make_shared<kit::Button>(kit::Rect{20, 100, 120, 40});
    buttonAuthCode->setIdentifier("buttonAuthCode");
    buttonAuthCode->setTitle("获取");
    buttonAuthCode->addTarget(this, "clickButtonGetCode", [this](kit::Control&) { requestCode(); });
    view()->addSubview(buttonAuthCode);
    // The handover comes after the button is built and added. Each loaded screen gives the
    // countdown its newest button.
    AppDelegate::shared()->smsCodeCountdown().setButtonIsEnable(buttonAuthCode);
  }

  // startFn counts only requests that really start. A refused one goes straight to failureFn with
  // its message.
  void requestCode() {
    NetWorkHelper::shareInstance().getAuthCodeWithPhone_number(
        "13800138000", "",
        {.startFn = [this](const Parameters&) { ++starts; },
         .successFn = [](const std::optional<kit::Json>&,
                         const kit::Json&) { AppDelegate::shared()->smsCodeCountdown().setTimerStart(); },
         .failureFn = [this](const std::optional<std::string>&, const std::optional<std::string>& message,
                             const std::optional<kit::Json>&) { failures.push_back(message.value_or("")); }});
  }

  std::shared_ptr<kit::Button> buttonAuthCode;
  int starts = 0;
  std::vector<std::string> failures;
};

class SmsCodeCountdownTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The reply is set up before launch, so every code request in a test succeeds.
    server.on("POST", kCodePath).reply(successReply());
    launch();
  }

  kit::NavigationController& homeStack() {
    return dynamic_cast<kit::NavigationController&>(*tabs()->viewControllers().at(0));
  }
  std::shared_ptr<CodeScreen> openCodeScreen() {
    auto screen = std::make_shared<CodeScreen>();
    homeStack().pushViewController(screen, false);
    settle();
    return screen;
  }
  // Opens a code screen and has the server send a code: the cool-down starts.
  std::shared_ptr<CodeScreen> startCoolDown() {
    auto screen = openCodeScreen();
    EXPECT_TRUE(driver().tap(screen->buttonAuthCode));
    settle();
    return screen;
  }
  std::string title(const CodeScreen& screen) const {
    return screen.buttonAuthCode->title(kit::ControlState::Normal).value_or("");
  }
  std::size_t codeRequests() const { return server.requestsTo(kCodePath).size(); }
  bool isCountdown() const { return defaults().boolValue(local_store::kIsCountdown); }
};

// One second in the title reads 59S and after 59 seconds 1S. At 60 the idle title returns, the
// button is enabled, the countdown resets to 60 and the timer is gone.
TEST_F(SmsCodeCountdownTest, ASentCodeStartsSixtySecondsCountedOnTheButton) {
  const auto screen = startCoolDown();
  EXPECT_EQ(codeRequests(), 1u);
  EXPECT_TRUE(isCountdown());
  EXPECT_EQ(appDelegate().countdown(), 60);
  EXPECT_FALSE(screen->buttonAuthCode->isEnabled());

  advance(1);
  EXPECT_EQ(title(*screen), "59S");
  advance(58);
  EXPECT_EQ(title(*screen), "1S");
  EXPECT_FALSE(screen->buttonAuthCode->isEnabled());

  advance(1);
  EXPECT_EQ(title(*screen), SmsCodeCountdown::kIdleTitle);
  EXPECT_TRUE(screen->buttonAuthCode->isEnabled());
  EXPECT_FALSE(isCountdown());
  EXPECT_EQ(appDelegate().countdown(), 60);
  EXPECT_FALSE(appDelegate().timer());
}

TEST_F(SmsCodeCountdownTest, TheCoolDownOutlivesItsScreenAndShowsOnTheNextOne) {
  // A weak pointer lets the test see that the delegate does not keep the popped screen alive.
  // After 25 seconds in all, 35 remain.
  std::weak_ptr<CodeScreen> first = startCoolDown();
  advance(20);
  homeStack().popViewController(false);
  settle();
  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(appDelegate().buttonAuthCode());

  advance(5);
  EXPECT_EQ(appDelegate().countdown(), 35);

  const auto second = openCodeScreen();
  EXPECT_FALSE(second->buttonAuthCode->isEnabled());
  // The new screen's button starts disabled with its own title. The next tick shows 34S, and a tap
  // on a disabled button returns false.
  EXPECT_EQ(title(*second), "获取");
  EXPECT_FALSE(driver().tap(second->buttonAuthCode));
  advance(1);
  EXPECT_EQ(title(*second), "34S");

  // The remaining 34 seconds end the cool-down; only then does a tap send a second request and
  // restart at 59S.
  advance(34);
  EXPECT_TRUE(second->buttonAuthCode->isEnabled());
  EXPECT_EQ(title(*second), SmsCodeCountdown::kIdleTitle);
  EXPECT_EQ(codeRequests(), 1u);

  EXPECT_TRUE(driver().tap(second->buttonAuthCode));
  settle();
  EXPECT_EQ(codeRequests(), 2u);
  EXPECT_TRUE(isCountdown());
  advance(1);
  EXPECT_EQ(title(*second), "59S");
}

TEST_F(SmsCodeCountdownTest, NoButtonHandedOverChangesNothing) {
  const auto screen = startCoolDown();
  advance(10);
  // A null handover leaves the held button unchanged. Eleven seconds in, it shows 49S and stays
  // disabled.
  appDelegate().smsCodeCountdown().setButtonIsEnable(nullptr);
  EXPECT_EQ(appDelegate().buttonAuthCode(), screen->buttonAuthCode);
  advance(1);
  EXPECT_EQ(title(*screen), "49S");
  EXPECT_FALSE(screen->buttonAuthCode->isEnabled());
}

TEST_F(SmsCodeCountdownTest, ACodeRequestWhileItRunsIsRefusedWithTheSecondsLeftAndNotSent) {
  const auto screen = startCoolDown();
  screen->requestCode();
  advance(20);
  screen->requestCode();
  settle();
  // Refused at 60 and then at 40 seconds left; neither refusal starts a request, so starts stays
  // at the one from the first tap.
  EXPECT_EQ(screen->failures, (std::vector<std::string>{"60S后才能再次获取验证码", "40S后才能再次获取验证码"}));
  EXPECT_EQ(screen->starts, 1);
  EXPECT_EQ(codeRequests(), 1u);
}

// Opened before the first tick, the second screen's button is still enabled and takes the tap, but
// the request is refused with 60 seconds left and never sent.
TEST_F(SmsCodeCountdownTest, AScreenOpenedInTheFirstSecondTakesTheTapButTheRequestIsRefused) {
  startCoolDown();
  const auto second = openCodeScreen();
  EXPECT_TRUE(second->buttonAuthCode->isEnabled());
  EXPECT_TRUE(driver().tap(second->buttonAuthCode));
  settle();
  EXPECT_EQ(second->failures, std::vector<std::string>{"60S后才能再次获取验证码"});
  EXPECT_EQ(codeRequests(), 1u);
}

}  // namespace
}  // namespace shop::testing
