/*
 * Drives the confirm-order screen's WeChat payment path end to end, against a scripted sharing
 * client, a scripted WeChat client and the loopback server. Each test opens an order through
 * ConfirmOrderFixture and scripts the pay reply. Where the outcome matters, it also scripts the
 * completion reply. It then calls payUpToWeChat, so the held user-info request is answered before
 * the pay request goes out. The checks cover the form sent to the pay endpoint, the request handed
 * to WeChat, and which WeChat outcomes lead to a completion query. They also cover how malformed
 * or refused replies, a missing payment method and a closed screen end the flow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "store/BuySuccessViewController.h"
#include "store/ConfirmBottomView.h"
#include "store/ConfirmOrderBottomView.h"
#include "store/MyOrderViewController.h"
#include "tests/store/ConfirmOrderFixture.h"

namespace shop::testing {
namespace {

// The HUD text expected whenever a reply's data cannot be used; the tests compare it by value
// only.
constexpr char kBadReplyMessage[] = "网络通信错误，数据异常";
// The user id the scripted sharing client hands back; it must reappear as openID in the pay form
// and as openId in the WeChat request.
constexpr char kWeChatUser[] = "wx-user-1";

using server::NameValues;

// Default params_info for the pay reply; the first test checks that prepayid is passed through and
// that timestamp arrives in the WeChat request as the number parsed from this string.
const kit::Json kParams = {{"appid", "wx0123456789abcdef"}, {"noncestr", "n0nce"},      {"package", "prepay_id=x"},
                           {"partnerid", "1900000109"},     {"prepayid", "wx20151020"}, {"sign", "C380BEC2"},
                           {"timestamp", "1700000000"}};

// Adds helpers that script the pay and completion endpoints and run the tap-to-WeChat steps on top
// of the base fixture's server, sharing client and WeChat client.
class Payment : public ConfirmOrderFixture {
 protected:
  // Scripts a success reply to the pay POST; passing std::nullopt sends a success reply with no
  // data, which the malformed-reply test relies on.
  void replyPay(const std::optional<kit::Json>& data = kit::Json{{"params_info", kParams}}) {
    server.on("POST", "/orders/pay.json").reply(successReply(data));
  }

  // Scripts the GET of order 7's completion; completed is a Json so a test can pass true, or a
  // non-boolean such as 0, and see how it is judged.
  void replyCompletion(const kit::Json& completed, const std::string& path = "/orders/7/complete.json") {
    server.on("GET", path)
        .reply(successReply(
            kit::Json{{"completed", completed}, {"id", 7}, {"subtotal", "90"}, {"payment_method", "微信支付"}}));
  }

  // Taps pay and lets the sharing client name the WeChat user.
  void payUpToWeChat(const ConfirmOrderViewController& screen) {
    // Exactly one user-info request must be held before it is answered; a failed ASSERT here
    // returns from this helper only, so the calling test keeps running.
    tap(screen.viewPay()->buttonPay());
    ASSERT_EQ(share().heldUserInfoRequests(), 1u);
    ASSERT_TRUE(share().answerUserInfo(kWeChatUser));
    settle();
  }

  // Counts GETs to a completion path, so a test can tell whether the server was asked about the
  // outcome.
  std::size_t completionQueries(const std::string& path = "/orders/7/complete.json") const {
    return server.requestsTo(path).size();
  }
};

TEST_F(Payment, PayingAsksForTheParametersWithTheWeChatUserAndHandsThemToWeChat) {
  auto screen = openOrder();
  replyPay();
  payUpToWeChat(*screen);

  const auto pay = server.requestsTo("/orders/pay.json");
  ASSERT_EQ(pay.size(), 1u);
  // The form is compared as a whole, so any extra or missing field fails the test.
  EXPECT_EQ(pay[0].formItems(), (NameValues{{"authenticity_token", "secret-token-1"},
                                            {"from", "ios"},
                                            {"openID", kWeChatUser},
                                            {"order_id", "7"},
                                            {"payment_method", "wechat"}}));
  ASSERT_EQ(weChat().sentRequests().size(), 1u);
  const auto& request = weChat().sentRequests()[0];
  EXPECT_EQ(request.openId, kWeChatUser);
  EXPECT_EQ(request.prepayId, "wx20151020");
  EXPECT_EQ(request.timeStamp, 1700000000);
  EXPECT_TRUE(appDelegate().isWeChatPay());
  // The HUD texts are compared in order, so exactly the loading text and then the success text
  // must appear.
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"获取支付信息...", "获取成功成功"}));
}

// Each case answers WeChat differently. Only code 0, or a return to the app without any answer,
// leads to one completion query and the success screen. Codes -2 and -1 end with the pay-failed
// HUD on the same screen.
TEST_F(Payment, WeChatOutcomeDecidesWhetherTheServerIsAsked) {
  struct Case {
    const char* name;
    std::function<void(kit::ScriptedWeChatClient&)> answer;
    bool asksServer;
  };
  const std::vector<Case> cases = {
      {"paid", [](kit::ScriptedWeChatClient& c) { c.answerPayment(0); }, true},
      {"cancelled", [](kit::ScriptedWeChatClient& c) { c.answerPayment(-2, "用户取消"); }, false},
      {"failed", [](kit::ScriptedWeChatClient& c) { c.answerPayment(-1, "签名错误"); }, false},
      {"back by hand", [](kit::ScriptedWeChatClient& c) { c.returnByHand(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // relaunch gives each case a fresh app, so requests and screens left by the previous case are
    // not counted.
    relaunch();
    auto screen = openOrder();
    replyPay();
    replyCompletion(true);
    payUpToWeChat(*screen);
    // Letting five seconds pass and resetting the HUD clears the texts left by the pay step, so
    // hudTexts below holds only what the WeChat answer caused.
    advance(5);
    kit::ProgressHud::shared().reset();

    c.answer(weChat());
    settle();
    EXPECT_EQ(completionQueries(), c.asksServer ? 1u : 0u);
    if (c.asksServer) {
      EXPECT_EQ(hudTexts(), (std::vector<std::string>{"获取订单状态...", "获取成功"}));
      EXPECT_TRUE(topScreen<BuySuccessViewController>());
    } else {
      EXPECT_EQ(hudTexts(), (std::vector<std::string>{"支付失败"}));
      EXPECT_EQ(topScreen<ConfirmOrderViewController>(), screen);
    }
  }
}

// replyCompletion(0) sends a number instead of true; the screen treats it as not completed and
// stays on the confirm screen.
TEST_F(Payment, OrderTheServerDoesNotReportCompletedStaysWithPayFailed) {
  auto screen = openOrder();
  replyPay();
  replyCompletion(0);
  payUpToWeChat(*screen);
  weChat().answerPayment(0);
  settle();
  EXPECT_EQ(hudTexts().back(), "支付失败");
  EXPECT_EQ(topScreen<ConfirmOrderViewController>(), screen);
}

// An array where a dictionary is expected gives the bad-reply message rather than the success
// screen.
TEST_F(Payment, CompletionReplyThatIsNoDictionaryIsNotTakenForSuccess) {
  auto screen = openOrder();
  replyPay();
  server.on("GET", "/orders/7/complete.json").reply(successReply(kit::Json::array()));
  payUpToWeChat(*screen);
  weChat().answerPayment(0);
  settle();
  EXPECT_EQ(hudTexts().back(), kBadReplyMessage);
  EXPECT_EQ(topScreen<ConfirmOrderViewController>(), screen);
}

// With an empty payment_methods list, the pay tap must reach neither the sharing client nor the
// server. clearRequests drops the requests made while opening, so only the tap's own requests are
// checked.
TEST_F(Payment, WithoutAPaymentMethodTheTapDoesNothing) {
  auto detail = orderDetail();
  detail["payment_methods"] = kit::Json::array();
  replyCreation();
  replyOrderDetail(detail);
  auto screen = open(ConfirmOrderViewController::kBuyNow);
  advance(5);
  server.clearRequests();
  tap(screen->viewPay()->buttonPay());
  EXPECT_EQ(share().heldUserInfoRequests(), 0u);
  EXPECT_TRUE(server.requests().empty());
}

// A sharing-client failure stops the flow before any request or HUD text; its code shows up only
// as a log line.
TEST_F(Payment, SharingClientFailureIsOnlyLogged) {
  auto screen = openOrder();
  tap(screen->viewPay()->buttonPay());
  ASSERT_TRUE(share().failUserInfo({.code = 208, .text = "未授权"}));
  settle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(hudTexts().empty());
  const auto lines = logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "208"), lines.end());
}

// Six replies without usable params_info: no data, no key, a string, an array, all-null values,
// and a dictionary missing appid, package and sign. Each must end with the bad-reply message, no
// WeChat request and the delegate not flagged for WeChat pay.
TEST_F(Payment, ReplyWithoutUsableParametersSendsNothingToWeChat) {
  for (const auto& data : std::vector<std::optional<kit::Json>>{
           std::nullopt, kit::Json::object(), kit::Json{{"params_info", "prepay"}}, kit::Json{{"params_info", {1}}},
           kit::Json{{"params_info",
                      {{"appid", nullptr},
                       {"noncestr", nullptr},
                       {"package", nullptr},
                       {"partnerid", nullptr},
                       {"prepayid", nullptr},
                       {"sign", nullptr},
                       {"timestamp", nullptr}}}},
           kit::Json{{"params_info",
                      {{"noncestr", "n"}, {"partnerid", "p"}, {"prepayid", "w"}, {"timestamp", "1445330000"}}}}}) {
    SCOPED_TRACE(data ? data->dump() : "no data");
    relaunch();
    auto screen = openOrder();
    replyPay(data);
    payUpToWeChat(*screen);
    EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"获取支付信息...", kBadReplyMessage}));
    EXPECT_TRUE(weChat().sentRequests().empty());
    EXPECT_FALSE(appDelegate().isWeChatPay());
  }
}

// After a cancelled payment, a second pay whose reply is an empty object must not reuse the first
// parameters. WeChat still holds one request, and the screen's modelWeChat is empty.
TEST_F(Payment, EarlierParametersAreNeverSentAgain) {
  auto screen = openOrder();
  replyPay();
  payUpToWeChat(*screen);
  weChat().answerPayment(-2);
  settle();
  advance(5);

  replyPay(kit::Json::object());
  payUpToWeChat(*screen);
  EXPECT_EQ(weChat().sentRequests().size(), 1u);
  EXPECT_FALSE(screen->modelWeChat());
  EXPECT_EQ(hudTexts().back(), kBadReplyMessage);
}

// A second confirm screen for order 8 is built later on another tab. The WeChat answer must still
// reach the first screen, so only order 7's completion is queried.
TEST_F(Payment, OutcomeReachesTheScreenThatPaidThoughAnotherWasBuiltLater) {
  auto paying = openOrder();
  auto detail = orderDetail();
  detail["order_id"] = 8;
  replyOrderDetail(detail, "/orders/8/checkout.json");
  auto later = open(ConfirmOrderViewController::kUnpaidOrder, {"8"}, 3);
  ASSERT_EQ(later->sourceModel()->order_id, "8");

  tabs()->selectViewControllerAtIndex(0);
  advance(5);
  replyPay();
  replyCompletion(true);
  payUpToWeChat(*paying);
  weChat().answerPayment(0);
  settle();
  EXPECT_EQ(completionQueries(), 1u);
  EXPECT_EQ(completionQueries("/orders/8/complete.json"), 0u);
  EXPECT_EQ(driver().navigationStack().back(), "BuySuccessViewController");
}

// The weak_ptr proves the screen was destroyed after going back; a WeChat answer arriving after
// that must start no completion query.
TEST_F(Payment, OutcomeAfterTheScreenIsGoneAsksNothing) {
  auto screen = openOrder();
  replyPay();
  payUpToWeChat(*screen);
  advance(5);
  tap(driver().find("common_navBack"));
  advance(1);
  const std::weak_ptr<ConfirmOrderViewController> gone = screen;
  screen.reset();
  ASSERT_TRUE(gone.expired());

  weChat().answerPayment(0);
  settle();
  EXPECT_EQ(completionQueries(), 0u);
}

// A failure reply's message is shown as given, and nothing is sent to WeChat.
TEST_F(Payment, RefusedPaymentRequestShowsTheServersMessage) {
  auto screen = openOrder();
  server.on("POST", "/orders/pay.json").reply(failReply("订单已关闭"));
  payUpToWeChat(*screen);
  EXPECT_EQ(hudSinceOpen(), (std::vector<std::string>{"获取支付信息...", "订单已关闭"}));
  EXPECT_TRUE(weChat().sentRequests().empty());
}

// Applying coupon SAVE5 lowers the pay amount from 90 to 85, and removing it restores 90. The test
// then pays and checks the success screen's order number, amount and method, and finally follows
// its link to the order list.
TEST_F(Payment, BuyNowRoadWithACouponEndsInMyOrders) {
  auto screen = openOrder();
  server.on("POST", "/orders/7/line_items.json")
      .reply(successReply(kit::Json{{"amount", "5"}, {"code", "SAVE5"}, {"line_item_id", 11}, {"subtotal", "85"}}));
  server.on("POST", "/orders/7/line_items/11.json").reply(successReply(kit::Json{{"subtotal", "90"}}));
  ASSERT_TRUE(driver().type(screen->footerView()->fieldCoupon(), "SAVE5"));
  tap(screen->footerView()->buttonSure());
  EXPECT_EQ(amounts(*screen).pay, "¥85");
  advance(5);
  tap(screen->footerView()->buttonCancel());
  EXPECT_EQ(amounts(*screen).pay, "¥90");
  advance(5);

  replyPay();
  replyCompletion(true);
  payUpToWeChat(*screen);
  weChat().answerPayment(0);
  settle();
  advance(5);
  ASSERT_TRUE(driver().shows("订单号:7"));
  EXPECT_TRUE(driver().shows("订单金额:¥90"));
  EXPECT_TRUE(driver().shows("支付方式:微信支付"));

  tap(driver().find("我的订单"));
  advance(1);
  EXPECT_TRUE(topScreen<MyOrderViewController>());
}

}  // namespace
}  // namespace shop::testing
