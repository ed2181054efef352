/*
 * Tests the bridge that turns WeChat payment parameters into a pay request, sends it to WeChat,
 * and reports the outcome to the continuation block set on the app delegate. Each test launches
 * the app and installs a block that records every outcome. It then drives the order screen's side
 * through pay(), which sets the open id, sends the parameters through the delegate, and settles
 * the run loop. Finally it simulates how the person comes back from WeChat (an answer URL, an
 * activation, or both) and checks the request sent, the pending flag and the recorded outcomes.
 */
#include "frame/WeChatPaymentBridge.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "frame/AppDelegate.h"
#include "platform/device/WeChatHandBack.h"
#include "platform/ui/ProgressHud.h"
#include "services/NetWorkHelper.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

// Complete parameters that are enough for a request. The timestamp is optional so that tests can
// pass odd or absent text.
Object_WeChatInfo parameters(std::optional<std::string> timestamp = "1445330000") {
  return {.appid = "wx-not-used",
          .noncestr = "nonce",
          .package = "prepay_id=not-used",
          .partnerid = "partner",
          .prepayid = "prepay",
          .sign = "signature",
          .timestamp = std::move(timestamp)};
}

class WeChatPayment : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    forgetLaunch();
    // Recording each outcome lets the tests check that the block is called exactly once, and not
    // at all when nothing is pending.
    appDelegate().setWeChatBlock([this](bool success) { outcomes.push_back(success); });
  }

  // The order screen's side: the WeChat user's id, then the parameters; the person is taken to WeChat.
  void pay(std::optional<Object_WeChatInfo> info = parameters()) {
    appDelegate().setOpenID("open-id");
    // sendPay is reached through the delegate's sendMsgToWeChatViewDelegate interface, as an order
    // screen reaches it.
    std::shared_ptr<sendMsgToWeChatViewDelegate> delegate = AppDelegate::shared();
    delegate->sendPay(info);
    settle();
  }

  std::vector<bool> outcomes;
};

TEST_F(WeChatPayment, TheRequestCarriesTheParametersTheOpenIdAndTheFixedPackage) {
  pay();
  ASSERT_EQ(weChat().sentRequests().size(), 1u);
  // The request's package is "Sign=WXPay" whatever the parameters' package says, and the timestamp
  // text "1445330000" is read as a number.
  EXPECT_EQ(weChat().sentRequests().front(), (kit::WeChatPayRequest{.openId = "open-id",
                                                                    .partnerId = "partner",
                                                                    .prepayId = "prepay",
                                                                    .nonce = "nonce",
                                                                    .timeStamp = 1445330000,
                                                                    .package = "Sign=WXPay",
                                                                    .sign = "signature"}));
  EXPECT_TRUE(appDelegate().isWeChatPay());
  // Sending the request puts the application in the background, as leaving for WeChat does.
  EXPECT_EQ(kit::Application::shared()->state(), kit::Application::State::Background);
}

TEST_F(WeChatPayment, TheTimeStampIsTheWholeNumberAtTheFrontOfItsText) {
  // Traced: "  +42s" skips the spaces and the sign and stops at 's', giving 42. "1445330000.9"
  // stops at the point. Empty, non-numeric or absent text gives 0.
  const std::vector<std::pair<std::optional<std::string>, std::int64_t>> cases = {
      {"1445330000", 1445330000}, {"  +42s", 42}, {"-7", -7}, {"1445330000.9", 1445330000}, {"", 0}, {"abc", 0},
      {std::nullopt, 0}};
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text.value_or("(none)"));
    // payRequest is called directly, so nothing is sent and the open id is just "id".
    EXPECT_EQ(WeChatPaymentBridge::payRequest(parameters(text), "id").timeStamp, number);
  }
}

TEST_F(WeChatPayment, WithoutParametersNothingIsSentAndNothingIsPending) {
  auto unsigned_ = parameters();
  unsigned_.sign.reset();
  auto blankSign = parameters();
  blankSign.sign = "";
  // Four inputs: no info, an all-empty info, info without a sign, and info with a blank sign. None
  // of them may send.
  for (const auto& info : {std::optional<Object_WeChatInfo>(), std::optional(Object_WeChatInfo{}),
                           std::optional(unsigned_), std::optional(blankSign)}) {
    pay(info);
  }
  EXPECT_TRUE(weChat().sentRequests().empty());
  EXPECT_FALSE(appDelegate().isWeChatPay());
  // Refused parameters are logged with the server-error message.
  EXPECT_THAT(logLines(), ::testing::Contains("服务器返回错误"));
  // Coming back by hand after refused parameters must not call the continuation, because no
  // payment was left pending.
  weChat().returnByHand();
  settle();
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(WeChatPayment, TheContinuationHearsTheOutcomeOnceHoweverThePersonComesBack) {
  struct Case {
    const char* name;
    std::function<void()> comeBack;
    bool outcome;
  };
  // The hand-back URL reaching the delegate with no activation after it.
  const auto urlAlone = [this](int code) {
    return [this, code] {
      appDelegate().openUrl(kit::WeChatHandBack::url({kit::WeChatAnswer::Kind::Payment, code, "cancelled"}),
                            kit::WeChatHandBack::kSourceApplication, nullptr);
    };
  };
  // Coming back by hand, with only an activation, counts as success. A URL, with or without the
  // activation after it, carries its own result code.
  const std::vector<Case> cases = {
      {"paid, the URL then the activation", [this] { weChat().answerPayment(0); }, true},
      {"failed, the URL then the activation", [this] { weChat().answerPayment(-1, "fail"); }, false},
      {"paid, the URL alone", urlAlone(0), true},
      {"cancelled, the URL alone", urlAlone(-2), false},
      {"back by hand, the activation alone", [this] { weChat().returnByHand(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    pay();
    c.comeBack();
    settle();
    // Exactly one outcome per payment, and the pending flag is cleared whichever way the person
    // came back.
    EXPECT_EQ(outcomes, std::vector<bool>{c.outcome});
    EXPECT_FALSE(appDelegate().isWeChatPay());

    // A later background and foreground round trip must not report the outcome a second time.
    kit::Application::shared()->hub().enterBackground();
    kit::Application::shared()->hub().enterForeground();
    settle();
    EXPECT_EQ(outcomes.size(), 1u);
  }
}

TEST_F(WeChatPayment, AShareAnswerEndsThePendingPaymentWithoutTheContinuation) {
  pay();
  // A share answer clears the pending payment without calling the payment continuation.
  appDelegate().weChatAnswered({kit::WeChatAnswer::Kind::SharedMessage, 0, ""});
  weChat().returnByHand();
  settle();
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(appDelegate().isWeChatPay());
  // A successful share shows a success HUD with the share-success text.
  EXPECT_EQ(kit::ProgressHud::shared().history().front(),
            (kit::ProgressHud::Event{kit::ProgressHud::Kind::Success, "分享成功", false}));

  // A cancelled share shows the share-failure text, and the HUD does not block the screen.
  appDelegate().weChatAnswered({kit::WeChatAnswer::Kind::SharedMessage, -2, "cancelled"});
  EXPECT_EQ(hudTexts().back(), "分享失败");
  EXPECT_FALSE(kit::ProgressHud::shared().isBlocking());
}

// An order screen as far as the payment goes: on success it asks the server for its order's state.
class PayingScreen {
 public:
  explicit PayingScreen(std::string orderId) : orderId_(std::move(orderId)) {}
  void weChatPayFinished(bool success) {
    // Only a successful payment asks the server about the order.
    if (success) NetWorkHelper::shareInstance().queryOrderWithOrder_id(orderId_, {});
  }

 private:
  std::string orderId_;
};

TEST_F(WeChatPayment, TheContinuationOfALiveScreenAsksForItsOrder) {
  const auto screen = std::make_shared<PayingScreen>("1001");
  // The continuation does not keep the screen alive. The next test shows that once the screen's
  // last shared_ptr is gone, the outcome is dropped.
  appDelegate().setWeChatBlock(WeChatPaymentBridge::continuation(screen, &PayingScreen::weChatPayFinished));
  pay();
  weChat().answerPayment(0);
  settle();
  ASSERT_EQ(server.requests().size(), 1u);
  // queryOrderWithOrder_id for order "1001" asks for "/orders/1001/complete.json".
  EXPECT_EQ(server.requests().front().path, "/orders/1001/complete.json");
}

TEST_F(WeChatPayment, TheContinuationOfAScreenThatIsGoneDoesNothing) {
  auto screen = std::make_shared<PayingScreen>("1001");
  appDelegate().setWeChatBlock(WeChatPaymentBridge::continuation(screen, &PayingScreen::weChatPayFinished));
  pay();
  screen.reset();
  weChat().answerPayment(0);
  settle();
  // With the screen gone, no request goes out beyond those the home tab makes, yet the pending
  // payment still ends.
  EXPECT_TRUE(requestsBeyondHomeTab().empty());
  EXPECT_FALSE(appDelegate().isWeChatPay());
}

}  // namespace
}  // namespace shop::testing
