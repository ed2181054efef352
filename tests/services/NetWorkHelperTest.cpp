/*
 * Drives NetWorkHelper end to end over the loopback fixture. Each test stubs a reply on the
 * server, calls one helper method with callbacks from a CallbackRecorder, runs the main loop until
 * the callbacks have run, then checks both the recorded events and what the server received.
 * Callbacks arrive as start, end, then success or failure on the main loop. A failure carries a
 * message, an optional error and an optional reply. A refused SMS request fails at once, with no
 * start or end. The upload tests also check the multipart form and the image encoding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/Application.h"
#include "platform/device/ApplicationDelegate.h"
#include "platform/image/Image.h"
#include "services/LocalStoreKeys.h"
#include "tests/services/LoopbackNetwork.h"

namespace shop {
namespace {

using server::Reply;
using testing::CallbackRecorder;
using ::testing::ElementsAre;
using ::testing::Pair;

using Events = std::vector<std::string>;

// Shows an absent body as a marker so that assertion output stays readable.
std::string text(const std::optional<kit::Bytes>& body) {
  return body ? std::string(body->begin(), body->end()) : "<absent>";
}

// An empty subclass gives these tests their own fixture name.
class NetWorkHelperOverLoopback : public testing::LoopbackNetwork {};

TEST_F(NetWorkHelperOverLoopback, SuccessRunsStartEndThenSuccessOnTheMainLoop) {
  server.on("GET", "/products.json").reply(Reply::json({{"status", "success"}, {"data", {{{"id", 7}}}}}));
  auto seen = recorder();
  bool onLoop = true;
  NetCallbacks cb = CallbackRecorder::callbacks(seen);
  // Wraps the recorder's success callback to note whether it runs on the loop thread before
  // passing the call on.
  cb.successFn = [inner = cb.successFn, &onLoop, this](const auto& data, const auto& envelope) {
    onLoop = loop->isLoopThread();
    inner(data, envelope);
  };

  helper->getGameListWithType("latest", "2", cb);
  // Only start has run synchronously; the rest waits for the loop.
  EXPECT_EQ(seen->events, Events{"start"});
  waitFor(seen, 3);

  EXPECT_EQ(seen->events, (Events{"start", "end", "success"}));
  EXPECT_TRUE(onLoop);
  // type was passed before page, yet both the reported parameters and the query come out sorted by
  // name, as page=2&type=latest.
  EXPECT_EQ(seen->parameters, (Parameters{{"page", "2"}, {"type", "latest"}}));
  EXPECT_EQ(seen->data, kit::Json::parse(R"([{"id": 7}])"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].query, "page=2&type=latest");
}

// A 422 carrying a JSON envelope is not treated as a network error: status "fail" makes it a
// failure whose message is built from data.
TEST_F(NetWorkHelperOverLoopback, ErrorStatusWithEnvelopeIsJudgedLikeAnyEnvelope) {
  const char* body = R"({"status":"fail","data":{"phone_number":{"human_name":"手机号","message":"已被使用"}}})";
  server.on("POST", "/sign_up.json").reply(Reply::text(body, "application/json", 422));
  auto seen = recorder();

  helper->registerWithLogin_name("13800138000", "1234", "pw", "pw", "c", CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);

  EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
  EXPECT_EQ(text(seen->body), body);
  const auto& failure = seen->failures[0];
  EXPECT_EQ(failure.error, std::nullopt);
  // The message is the description form of the data object shown here, with non-ASCII characters
  // written as \U escapes.
  EXPECT_EQ(failure.message,
            "{\n    \"human_name\" = \"\\U624b\\U673a\\U53f7\";\n    message = \"\\U5df2\\U88ab\\U4f7f\\U7528\";\n}");
  EXPECT_EQ(failure.reply, kit::Json::parse(body));
}

TEST_F(NetWorkHelperOverLoopback, UnusableRepliesEndInTheDataError) {
  struct Case {
    const char* name;
    Reply reply;
    std::optional<std::string> body;
  };
  // Three unusable replies: a dropped connection, a non-JSON 502 page and JSON without a status.
  // Each ends with the same data-error message and with neither an error nor a reply.
  const std::vector<Case> cases = {
      {"no network", Reply::dropped(), std::nullopt},
      {"not json", Reply::text("<html>busy</html>", "text/html", 502), "<html>busy</html>"},
      {"no status", Reply::json({{"data", 1}}), R"({"data":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.on("GET", "/store.json").reply(c.reply);
    auto seen = recorder();
    helper->getHomepageDataWithStartFn(CallbackRecorder::callbacks(seen));
    waitFor(seen, 3);
    EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
    // The raw body is handed over whenever one arrived, and is absent when the connection was
    // dropped.
    EXPECT_EQ(seen->body ? std::optional(text(seen->body)) : std::nullopt, c.body);
    EXPECT_EQ(seen->messages(), std::vector<std::string>{"网络通信错误，数据异常"});
    EXPECT_EQ(seen->failures[0].error, std::nullopt);
    EXPECT_EQ(seen->failures[0].reply, std::nullopt);
  }
}

TEST_F(NetWorkHelperOverLoopback, ReplyThatStopsComingTimesOutIntoTheDataError) {
  // Shortens the client timeout so that the held reply outlasts it quickly.
  helper->networkManager()->setTimeout(0.3);
  auto gate = server.on("GET", "/cart.json").hold(Reply::json({{"status", "success"}}));
  auto seen = recorder();
  helper->getCartDataWithStartFn(CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);
  // The held reply is released only after the timeout failure was recorded.
  gate.release();
  EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
  EXPECT_EQ(seen->body, std::nullopt);
  EXPECT_EQ(seen->messages(), std::vector<std::string>{"网络通信错误，数据异常"});
}

TEST_F(NetWorkHelperOverLoopback, FormPostGoesOutSortedWithTheTokenAndOnePairPerGameId) {
  server.on("POST", "/cart/submit.json").reply(Reply::json({{"status", "success"}, {"data", {{"url", "/orders/5"}}}}));
  signIn("tok/+=");
  auto seen = recorder();

  // The token tok/+= is percent-encoded as tok%2F%2B%3D. The two ids follow it as repeated
  // game_ids[] pairs, in sorted order.
  helper->createOrderFromCartWithGameids({"7", "9"}, CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);

  EXPECT_EQ(seen->parameters,
            (Parameters{{"authenticity_token", "tok/+="}, {"game_ids", std::vector<std::string>{"7", "9"}}}));
  auto sent = server.requestsTo("/cart/submit.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "authenticity_token=tok%2F%2B%3D&game_ids[]=7&game_ids[]=9");
  EXPECT_THAT(sent[0].header("Content-Type"),
              ::testing::Optional(::testing::StartsWith("application/x-www-form-urlencoded")));
}

TEST_F(NetWorkHelperOverLoopback, PutCarriesTheTokenOnlyForASignedInUser) {
  server.on("PUT", "/setting/email.json").reply(Reply::json({{"status", "success"}}));
  for (bool signedIn : {false, true}) {
    if (signedIn) signIn("t1");
    auto seen = recorder();
    helper->bindingEmailWithEmail("a@b.cn", "pw", CallbackRecorder::callbacks(seen));
    waitFor(seen, 3);
  }
  auto sent = server.requestsTo("/setting/email.json");
  ASSERT_EQ(sent.size(), 2u);
  // Nested names such as account[email] go out with their brackets as written, while the @ in the
  // email becomes %40.
  EXPECT_EQ(sent[0].body, "account[current_password]=pw&account[email]=a%40b.cn");
  EXPECT_EQ(sent[1].body, "account[current_password]=pw&account[email]=a%40b.cn&authenticity_token=t1");
}

TEST_F(NetWorkHelperOverLoopback, SmsCodeCarriesTheTokenOnlyWhenItIsNotEmpty) {
  server.on("POST", "/phone_number_tokens.json").reply(Reply::json({{"status", "success"}}));
  // An empty token counts as no token, so the first request carries no authenticity_token item.
  for (std::optional<std::string> token : {std::optional<std::string>(""), std::optional<std::string>("t2")}) {
    signIn(token);
    auto seen = recorder();
    helper->getAuthCodeWithPhone_number("13800138000", std::nullopt, CallbackRecorder::callbacks(seen));
    waitFor(seen, 3);
  }
  auto sent = server.requestsTo("/phone_number_tokens.json");
  ASSERT_EQ(sent.size(), 2u);
  // With no captcha given, an empty captcha item is still sent.
  EXPECT_THAT(sent[0].formItems(), ElementsAre(Pair("captcha", ""), Pair("phone_number", "13800138000")));
  EXPECT_THAT(sent[1].formItems(),
              ElementsAre(Pair("authenticity_token", "t2"), Pair("captcha", ""), Pair("phone_number", "13800138000")));
}

TEST_F(NetWorkHelperOverLoopback, SmsCodeIsRefusedAtOnceWhileTheCooldownRuns) {
  // The countdown flag, with 42 seconds left, makes both SMS methods refuse locally, and the
  // message includes the remaining seconds.
  kit::UserDefaults::standard()->setBool(local_store::kIsCountdown, true);
  delegate->setCountdown(42);
  // Unary + turns each capture-less lambda into a function pointer, so both fit in one initializer
  // list.
  for (auto send : {+[](NetWorkHelper&h, NetCallbacks cb) { h.getAuthCodeWithPhone_number("138", "c", cb); },
                    +[](NetWorkHelper&h, NetCallbacks cb) {
                      h.getAuthCodeForForgetPasswordWithPhone_number("138", "c", "0", cb);
                    }}) {
    auto seen = recorder();
    send(*helper, CallbackRecorder::callbacks(seen));
    // Only failure is recorded, with no start or end, and it runs synchronously before the loop is
    // touched.
    EXPECT_EQ(seen->events, Events{"failure"});
    EXPECT_EQ(seen->messages(), std::vector<std::string>{"42S后才能再次获取验证码"});
    EXPECT_EQ(seen->failures[0].error, std::nullopt);
    EXPECT_EQ(seen->failures[0].reply, std::nullopt);
  }
  // Running the loop afterwards shows that nothing was queued to the server either.
  loop->runUntilIdle();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetWorkHelperOverLoopback, CookiesSetByAReplyRideOnTheNextRequest) {
  server.on("POST", "/sign_in.json").reply(Reply::json({{"status", "success"}}).withCookie("_shop_session=s1; Path=/"));
  server.on("GET", "/cart.json").reply(Reply::json({{"status", "success"}}).withCookie("cart_num=2; Path=/"));
  auto signInSeen = recorder();
  helper->signInWithAccountEmail("ming", "pw", CallbackRecorder::callbacks(signInSeen));
  waitFor(signInSeen, 3);
  auto cartSeen = recorder();
  helper->getCartDataWithStartFn(CallbackRecorder::callbacks(cartSeen));
  waitFor(cartSeen, 3);

  // The session cookie from the sign-in reply rode on the cart request, and the cart reply's own
  // cookie landed in the shared store.
  EXPECT_EQ(server.requestsTo("/cart.json")[0].cookie("_shop_session"), "s1");
  auto stored = cookies->cookiesForUrl(server.url("/cart.json"));
  EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const kit::Cookie& c) { return c.name == "cart_num"; }));
}

TEST_F(NetWorkHelperOverLoopback, CaptchaHandsTheImageBytesTwice) {
  // The length is given explicitly because the bytes contain a NUL that would cut a C string
  // short.
  const std::string png("\x89PNG\r\n\x1a\n\0\x01", 10);
  server.on("GET", "/captcha").reply(Reply::text(png, "image/png"));
  auto seen = recorder();

  helper->getImageCodeWithStartFn(CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);

  // The captcha request reports no parameters; the helper adds the query by itself.
  EXPECT_EQ(seen->parameters, Parameters{});
  EXPECT_EQ(seen->events, (Events{"start", "end", "success"}));
  const kit::Json image = kit::Json::binary(kit::Bytes(png.begin(), png.end()));
  // Data and envelope both carry the same raw bytes as JSON binary.
  EXPECT_EQ(seen->data, image);
  EXPECT_EQ(seen->envelope, image);
  // The query carries the manual clock's current second, 1700000000 as set in SetUp.
  EXPECT_EQ(server.requests()[0].query, "_=1700000000");
}

TEST_F(NetWorkHelperOverLoopback, CaptchaFailureGivesTheRawBody) {
  server.on("GET", "/captcha").reply(Reply::text("down", "text/plain", 503));
  auto seen = recorder();
  helper->getImageCodeWithStartFn(CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);
  EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
  // A failed captcha gives the plain network-error message and hands the raw body over as binary,
  // not as parsed JSON.
  EXPECT_EQ(seen->messages(), std::vector<std::string>{"网络通信错误"});
  EXPECT_EQ(seen->failures[0].reply, kit::Json::binary(kit::Bytes{'d', 'o', 'w', 'n'}));
}

TEST_F(NetWorkHelperOverLoopback, ActivityIndicatorShowsWhileARequestRuns) {
  // The application is reset to none at the end so that later tests do not see it.
  auto application = kit::Application::create(std::make_shared<kit::ApplicationDelegate>());
  auto gate = server.on("GET", "/home/games.json").hold(Reply::json({{"status", "success"}}));
  auto seen = recorder();

  helper->getMyGamesWithStartFn(CallbackRecorder::callbacks(seen));
  // Holding the reply keeps the request running long enough for the indicator to be seen on.
  ASSERT_TRUE(loop->runUntil([&] { return application->isNetworkActivityIndicatorVisible(); }));
  gate.release();
  waitFor(seen, 3);

  EXPECT_FALSE(application->isNetworkActivityIndicatorVisible());
  kit::Application::setShared(nullptr);
}

// Form fields shared by the upload tests; the server sees them as a token part and x:-prefixed
// parts.
const Object_QiNiu kUploadForm{.token = "up", .account_id = "9", .timestamp = "170", .bucket_name = "avatars"};

// A small 4x4 solid picture to encode as the upload's file part.
std::shared_ptr<kit::Image> picture() {
  return kit::Image::filled(4, 4, kit::Rgba{200, 10, 10, 255});
}

TEST_F(NetWorkHelperOverLoopback, UploadSendsTheFormFieldsThenTheJpegAndTakesTheDestUrl) {
  server.on("POST", "/upload").reply(Reply::json({{"dest_url", "http://img.test/a.jpg"}}));
  auto seen = recorder();

  helper->uploadImageWithHeadImage(picture(), kUploadForm, CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);

  EXPECT_EQ(seen->events, (Events{"start", "end", "success"}));
  EXPECT_EQ(seen->data, (kit::Json{{"dest_url", "http://img.test/a.jpg"}}));
  auto sent = server.requestsTo("/upload");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> names;
  for (const auto& part : sent[0].parts) names.push_back(part.name);
  // Form fields come first in sorted name order, and the file part comes last.
  EXPECT_EQ(names, (std::vector<std::string>{"token", "x:account_id", "x:bucket_name", "x:timestamp", "file"}));
  const auto& file = sent[0].parts.back();
  EXPECT_EQ(file.filename, "jpg");
  EXPECT_EQ(file.contentType, "image/jpeg");
  // FF D8 is the JPEG start-of-image marker, so the picture was encoded as JPEG.
  EXPECT_TRUE(file.body.starts_with("\xFF\xD8"));
  EXPECT_EQ(sent[0].parts[0].body, "up");
}

TEST_F(NetWorkHelperOverLoopback, UploadReplyWithoutDestUrlFails) {
  // An empty dest_url counts as missing.
  server.on("POST", "/upload").reply(Reply::json({{"dest_url", ""}}));
  auto seen = recorder();
  helper->uploadImageWithHeadImage(picture(), kUploadForm, CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);
  EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
  EXPECT_EQ(seen->messages(), std::vector<std::string>{"上传失败"});
  EXPECT_EQ(seen->failures[0].reply, (kit::Json{{"dest_url", ""}}));
}

TEST_F(NetWorkHelperOverLoopback, FailedUploadReportsWhatTheBodySaysThenTheNetworkError) {
  struct Case {
    const char* name;
    Reply reply;
    std::vector<std::string> messages;
  };
  // Messages are listed in the order they are reported. A dropped connection adds the data error,
  // and a body without dest_url adds the upload-failed message, each before the network error. A
  // 500 with dest_url gives only the network error.
  const std::vector<Case> cases = {
      {"no network", Reply::dropped(), {"网络通信错误，数据异常", "网络错误，请检查网络情况"}},
      {"error without dest_url", Reply::json({{"error", "bad token"}}, 401), {"上传失败", "网络错误，请检查网络情况"}},
      {"error with dest_url", Reply::json({{"dest_url", "http://img.test/a.jpg"}}, 500), {"网络错误，请检查网络情况"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.on("POST", "/upload").reply(c.reply);
    auto seen = recorder();
    helper->uploadImageWithHeadImage(picture(), kUploadForm, CallbackRecorder::callbacks(seen));
    // Waits for start and end plus one failure for each expected message.
    waitFor(seen, 2 + c.messages.size());
    EXPECT_EQ(seen->events[1], "end");
    EXPECT_EQ(std::count(seen->events.begin(), seen->events.end(), "success"), 0);
    EXPECT_EQ(seen->messages(), c.messages);
    const auto& last = seen->failures.back();
    // The last failure carries the network error, and it carries the reply exactly when a body
    // arrived.
    EXPECT_TRUE(last.error.has_value());
    EXPECT_EQ(last.reply.has_value(), seen->body.has_value());
  }
}

TEST_F(NetWorkHelperOverLoopback, UploadWithoutPictureIsAPlainFormJudgedAsAnEnvelope) {
  server.on("POST", "/upload").reply(Reply::json({{"status", "fail"}, {"message", "缺少文件"}}, 400));
  auto seen = recorder();
  // Without a picture the form goes out URL-encoded and the reply is judged by its status, so its
  // message text becomes the failure message.
  helper->uploadImageWithHeadImage(nullptr, Object_QiNiu{.token = "up"}, CallbackRecorder::callbacks(seen));
  waitFor(seen, 3);
  EXPECT_EQ(seen->events, (Events{"start", "end", "failure"}));
  EXPECT_EQ(seen->messages(), std::vector<std::string>{"缺少文件"});
  EXPECT_EQ(server.requestsTo("/upload")[0].body, "token=up");
}

}  // namespace
}  // namespace shop
