/*
 * Checks the WeChat payment path as the app sees it: PayingDelegate sends a pay request and then
 * settles the outcome from the payment answer in the hand-back URL or, if the person returns
 * without one, from activation alone. Tests cover a scripted client whose answers replay the
 * return trip, the hand-back URL encoding, and a desktop client that asks through a prompter and,
 * when Settings holds a notify address, first posts a notice through NoticeServer. The paying flag
 * joins these paths: it routes URLs to the WeChat client and keeps each payment to a single
 * outcome.
 */
#include <memory>

#include "platform/core/Log.h"
#include "platform/device/DesktopWeChatClient.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScriptedShareClient.h"
#include "platform/device/ScriptedWeChatClient.h"
#include "platform/device/Settings.h"
#include "platform/device/WeChatHandBack.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/device/DeviceTest.h"

namespace kit {
namespace {

using Events = std::vector<std::string>;

// Sends a payment and hears the outcome the way the app's payment bridge does: the answer that the hand-back
// URL carries, or, when the person comes back without one, the activation.
class PayingDelegate : public RecordingDelegate, public WeChatListener {
 public:
  std::shared_ptr<WeChatClient> weChat;
  std::shared_ptr<ShareClient> share = std::make_shared<ScriptedShareClient>();
  // True from a successful send until an answer or an activation clears it.
  bool paying = false;
  std::vector<bool> outcomes;

  void pay() {
    paying = weChat->send({.openId = "o1", .prepayId = "wx-prepay", .timeStamp = 1700000000, .sign = "SIGN"});
  }
  bool openUrl(const std::string& url, const std::string& source, const Json& annotation) override {
    RecordingDelegate::openUrl(url, source, annotation);
    // While a payment is open, URLs go to the WeChat client; otherwise to the share client.
    return paying ? weChat->handleOpenUrl(url, *this) : share->handleOpenUrl(url, source, annotation, *this);
  }
  void didBecomeActive() override {
    RecordingDelegate::didBecomeActive();
    // Activation while still paying means no answer URL came, and that counts as success. When an
    // answer did come first it already cleared the flag, so activation adds no second outcome.
    if (paying) outcomes.push_back(true);
    paying = false;
  }
  void weChatAnswered(const WeChatAnswer& answer) override {
    events.push_back("answer " + std::to_string(answer.errorCode));
    paying = false;
    // Only payment answers become outcomes: code 0 is true and any other code false.
    if (answer.kind == WeChatAnswer::Kind::Payment) outcomes.push_back(answer.errorCode == 0);
  }
};

class WeChatPaymentTest : public DeviceTest<PayingDelegate> {
 protected:
  void SetUp() override {
    delegate->weChat = weChat;
    launched();
  }
  std::shared_ptr<ScriptedWeChatClient> weChat = std::make_shared<ScriptedWeChatClient>();
};

TEST_F(WeChatPaymentTest, AnswerComesBackAsUrlStrictlyBeforeActivationAndContinuesOnce) {
  delegate->pay();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"resign", "background"}));
  EXPECT_TRUE(weChat->hasPendingPayment());

  // The answer arrives as a URL from "wechat" before activation; exactly one outcome results, and
  // nothing is left to answer a second time.
  ASSERT_TRUE(weChat->answerPayment(0));
  loop->runUntilIdle();
  const auto url = WeChatHandBack::url({WeChatAnswer::Kind::Payment, 0, ""});
  EXPECT_EQ(delegate->events,
            (Events{"resign", "background", "foreground", "openUrl " + url + " from wechat", "answer 0", "active"}));
  EXPECT_EQ(delegate->outcomes, (std::vector<bool>{true}));
  EXPECT_FALSE(weChat->answerPayment(0));
}

TEST_F(WeChatPaymentTest, FailedOrCancelledPaymentContinuesOnceWithNo) {
  // Both codes give one false outcome each; the message text plays no part in it.
  for (int code : {WeChatAnswer::kFailed, WeChatAnswer::kCancelled}) {
    delegate->outcomes.clear();
    delegate->pay();
    loop->runUntilIdle();
    weChat->answerPayment(code, "不行");
    loop->runUntilIdle();
    EXPECT_EQ(delegate->outcomes, (std::vector<bool>{false})) << code;
  }
}

TEST_F(WeChatPaymentTest, ReturnByHandIsOnlyTheActivation) {
  delegate->pay();
  loop->runUntilIdle();
  delegate->events.clear();
  // No URL and no answer reach the delegate, yet the activation-only path still yields one true
  // outcome and clears the pending payment.
  weChat->returnByHand();
  loop->runUntilIdle();
  EXPECT_EQ(delegate->events, (Events{"foreground", "active"}));
  EXPECT_EQ(delegate->outcomes, (std::vector<bool>{true}));
  EXPECT_FALSE(weChat->hasPendingPayment());
}

TEST_F(WeChatPaymentTest, RecordsCallsWithCredentialsAndSignMasked) {
  // calls masks the id and the whole pay request, while sentRequests keeps the real fields for
  // inspection.
  weChat->registerApp("wx0123456789abcdef");
  delegate->pay();
  weChat->handleOpenUrl("https://elsewhere/", *delegate);
  EXPECT_EQ(weChat->calls(),
            (Events{"registerApp(<secret>)", "send(pay request <secret>)", "handleOpenUrl(https://elsewhere/)"}));
  ASSERT_EQ(weChat->sentRequests().size(), 1u);
  EXPECT_EQ(weChat->sentRequests()[0].timeStamp, 1700000000);
  EXPECT_EQ(weChat->sentRequests()[0].sign, "SIGN");
}

TEST(WeChatHandBack, UrlCarriesTheAnswerThereAndBack) {
  const std::vector<WeChatAnswer> answers = {
      {WeChatAnswer::Kind::Payment, 0, ""},
      {WeChatAnswer::Kind::Payment, -2, "用户取消 & more=1%"},
      {WeChatAnswer::Kind::SharedMessage, -1, "failed"},
      {WeChatAnswer::Kind::Other, 5, "x"},
  };
  // Any answer, including non-ASCII text and '&' or '%' in the message, must survive url then
  // parse unchanged; a foreign scheme, no errCode or a non-numeric errCode parse to nothing.
  for (const auto& answer : answers) EXPECT_EQ(WeChatHandBack::parse(WeChatHandBack::url(answer)), answer);
  for (const char* other :
       {"", "https://example.com/pay?errCode=0", "wechat-handback://pay", "wechat-handback://pay?errCode=x"}) {
    EXPECT_FALSE(WeChatHandBack::parse(other)) << other;
  }
}

// The shop server's side of the desktop stand-in: takes the notice and replies when the test says.
struct NoticeServer : HttpClient {
  // Keeps every request but only the latest completion, so a test fires the reply for the last
  // request.
  std::vector<HttpRequest> requests;
  Completion reply;
  void send(HttpRequest request, Completion completion) override {
    requests.push_back(std::move(request));
    reply = std::move(completion);
  }
  void setTimeout(double) override {}
  // A held completion counts as one active request; it is not cleared after it fires.
  int activeCount() const override { return reply ? 1 : 0; }
  void setActivityObserver(ActivityObserver) override {}
};

class DesktopWeChatTest : public DeviceTest<PayingDelegate> {
 protected:
  void SetUp() override {
    delegate->weChat = weChat;
    launched();
    // Saved so TearDown can restore it, since a test replaces the process-wide settings.
    settings = Settings::current();
  }
  void TearDown() override { Settings::setCurrent(settings); }

  void payAndAnswer(const std::string& choice) {
    delegate->pay();
    loop->runUntilIdle();
    ASSERT_EQ(prompter->pending().size(), 1u);
    EXPECT_TRUE(prompter->answer(DesktopWeChatClient::kTopic, choice));
    loop->runUntilIdle();
  }

  Settings settings;
  std::shared_ptr<QueuedPrompter> prompter = std::make_shared<QueuedPrompter>();
  std::shared_ptr<NoticeServer> server = std::make_shared<NoticeServer>();
  std::shared_ptr<DesktopWeChatClient> weChat = std::make_shared<DesktopWeChatClient>(prompter, server);
};

TEST_F(DesktopWeChatTest, AsksWithoutShowingTheRequest) {
  delegate->pay();
  loop->runUntilIdle();
  ASSERT_EQ(prompter->pending().size(), 1u);
  const auto question = prompter->pending().front();
  EXPECT_EQ(question.topic, "wechat-pay");
  EXPECT_EQ(question.choices, (Events{"pay", "cancel", "fail", "return-by-hand"}));
  // The question text must not contain any field of the pay request.
  for (const char* value : {"SIGN", "wx-prepay", "o1", "1700000000"})
    EXPECT_EQ(question.text.find(value), std::string::npos);
  // A reply that is not among the offered choices is refused and the question stays.
  EXPECT_FALSE(prompter->answer("wechat-pay", "maybe"));
  EXPECT_EQ(prompter->pending().size(), 1u);
}

TEST_F(DesktopWeChatTest, EachAnswerComesBackAsThePhoneDeliversIt) {
  struct Case {
    std::string choice;
    std::vector<bool> outcomes;
    bool handedBack;
  };
  // An answered choice gives six events (resign, background, foreground, openUrl, answer, active);
  // return-by-hand gives four, lacking the URL and the answer. Without a notify address the server
  // is never asked.
  for (const auto& [choice, outcomes, handedBack] : std::vector<Case>{{"pay", {true}, true},
                                                                      {"cancel", {false}, true},
                                                                      {"fail", {false}, true},
                                                                      {"return-by-hand", {true}, false}}) {
    delegate->outcomes.clear();
    delegate->events.clear();
    payAndAnswer(choice);
    EXPECT_EQ(delegate->outcomes, outcomes) << choice;
    EXPECT_EQ(delegate->events.size(), handedBack ? 6u : 4u) << choice;
    EXPECT_EQ(delegate->events.back(), "active") << choice;
  }
  EXPECT_TRUE(server->requests.empty());
}

TEST_F(DesktopWeChatTest, PayTellsTheServerFirstWhenANotificationAddressIsSet) {
  auto withNotice = settings;
  withNotice.paymentNotifyUrl = "http://127.0.0.1:3000/payments/notify";
  Settings::setCurrent(withNotice);

  payAndAnswer("pay");
  ASSERT_EQ(server->requests.size(), 1u);
  const auto& notice = server->requests[0];
  EXPECT_EQ(notice.method, "POST");
  EXPECT_EQ(notice.url, "http://127.0.0.1:3000/payments/notify");
  const auto body = Json::parse(notice.body);
  EXPECT_EQ(body["prepay_id"], "wx-prepay");
  // The notice carries the prepay id but not the sign.
  EXPECT_FALSE(body.contains("sign"));
  EXPECT_TRUE(delegate->outcomes.empty());  // nothing comes back before the server replied

  std::vector<std::string> logged;
  auto old = Log::setSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
  // Even a 500 reply lets the payment finish with a true outcome, logging one line that leaves out
  // the prepay id.
  server->reply(HttpResponse{.status = 500});
  loop->runUntilIdle();
  Log::setSink(old);
  EXPECT_EQ(delegate->outcomes, (std::vector<bool>{true}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].find("wx-prepay"), std::string::npos);
}

}  // namespace
}  // namespace kit
