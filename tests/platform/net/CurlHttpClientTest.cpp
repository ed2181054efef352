/*
 * Checks CurlHttpClient against a loopback server: what goes on the wire, and how errors, size
 * caps, silence time-outs and overall deadlines show in HttpResponse. It also covers which
 * redirects are followed, and how completions, the activity observer and the client's lifetime
 * relate to the RunLoop that drives it. Synchronous tests use LoopbackFixture's get and fetch; the
 * rest call send directly and spin the loop with runUntil until their completions run.
 * RedirectRuleTest checks the refusal rule on URL pairs alone.
 */
#include "platform/net/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/net/RedirectRule.h"
#include "tests/platform/net/LoopbackFixture.h"

namespace kit {
namespace {

using shop::server::Hold;
using shop::server::RecordedRequest;
using shop::server::Reply;
using ::testing::ElementsAre;
using ::testing::Field;

class CurlHttpClientTest : public LoopbackFixture {};

// The query reaches the server byte for byte, percent escapes and brackets untouched, and the only
// headers are Host and Accept.
TEST_F(CurlHttpClientTest, GetSendsTheQueryAsWrittenAndNoHeadersOfItsOwn) {
  server.on("GET", "/search.json").reply(Reply::json({{"status", "success"}}));

  const auto response = get("/search.json?page=2&q=%E5%8F%A4&tags[]=a&tags[]=b");

  EXPECT_TRUE(response.succeeded());
  EXPECT_EQ(text(response), R"({"status":"success"})");
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.query, "page=2&q=%E5%8F%A4&tags[]=a&tags[]=b");
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers) names.push_back(name);
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("Host", "Accept"));
}

TEST_F(CurlHttpClientTest, PostAndPutSendTheBodyAsGivenWithoutAskingToContinue) {
  const std::string form = "account[login]=a%40b.cn&account[password]=x%26y";
  const std::string large(2 << 20, 'f');  // big enough that libcurl would otherwise send "Expect: 100-continue"
  for (const auto& [method, body] :
       std::vector<std::pair<std::string, std::string>>{{"POST", form}, {"PUT", form}, {"POST", large}, {"POST", ""}}) {
    SCOPED_TRACE(method + " of " + std::to_string(body.size()) + " bytes");
    server.clearRequests();
    server.on(method, "/form.json").reply(Reply::json({{"status", "success"}}));

    const auto response = fetch({.method = method,
                                 .url = server.url("/form.json"),
                                 .contentType = "application/x-www-form-urlencoded; charset=utf-8",
                                 .body = bytes(body)});

    EXPECT_TRUE(response.succeeded()) << response.error;
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, method);
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // No Expect header is sent, even for the 2 MiB body, so the server never has to answer
    // 100-continue.
    EXPECT_EQ(request.header("Expect"), std::nullopt);
  }
}

TEST_F(CurlHttpClientTest, MultipartSendsFieldsAndFilesInOrder) {
  server.on("POST", "/upload").reply(Reply::json({{"dest_url", "x"}}));
  // The file bytes include a zero and high bytes, so the part must be sent as raw bytes.
  const Bytes image = {0x89, 'P', 'N', 'G', 0x00, 0x0d, 0x0a, 0xff};

  const auto response =
      fetch({.method = "POST",
             .url = server.url("/upload"),
             .parts = {{.name = "token", .body = bytes("t0k")},
                       {.name = "key", .body = bytes("头像/1.png")},
                       {.name = "file", .fileName = "1.png", .contentType = "image/png", .body = image}}});

  EXPECT_TRUE(response.succeeded()) << response.error;
  const auto request = server.requests().at(0);
  EXPECT_THAT(request.header("Content-Type").value_or(""), ::testing::StartsWith("multipart/form-data; boundary="));
  using Part = RecordedRequest::Part;
  // Parts arrive in the order given: a field part with no file name, and the file part with its
  // bytes unchanged.
  EXPECT_THAT(request.parts,
              ElementsAre(AllOf(Field(&Part::name, "token"), Field(&Part::filename, ""), Field(&Part::body, "t0k")),
                          AllOf(Field(&Part::name, "key"), Field(&Part::body, "头像/1.png")),
                          AllOf(Field(&Part::name, "file"), Field(&Part::filename, "1.png"),
                                Field(&Part::contentType, "image/png"),
                                Field(&Part::body, std::string(image.begin(), image.end())))));
}

// A 422 is not success, but it is not a transport error either: error stays empty and the body is
// kept whole.
TEST_F(CurlHttpClientTest, ErrorStatusKeepsItsBody) {
  const Json envelope = {{"status", "fail"}, {"data", {{"name", {{"human_name", "名称"}, {"message", "太短"}}}}}};
  server.on("POST", "/sign_up.json").reply(Reply::json(envelope, 422));

  const auto response = fetch({.method = "POST", .url = server.url("/sign_up.json")});

  EXPECT_FALSE(response.succeeded());
  EXPECT_EQ(response.status, 422);
  EXPECT_TRUE(response.error.empty());
  EXPECT_EQ(Json::parse(text(response)), envelope);
}

TEST_F(CurlHttpClientTest, RefusedOrCutConnectionFailsWithoutABody) {
  // Starting and then stopping a server gives a port that refuses connections.
  shop::server::LoopbackServer closed;
  closed.start();
  const std::string refused = closed.url("/store.json");
  closed.stop();
  server.on("GET", "/cut").drop();

  for (const auto& url : {refused, server.url("/cut")}) {
    const auto response = fetch({.url = url});

    EXPECT_FALSE(response.succeeded()) << url;
    EXPECT_EQ(response.status, 0) << url;
    EXPECT_EQ(response.body, std::nullopt) << url;
    // Both failures give status 0, no body and a non-empty error.
    EXPECT_FALSE(response.error.empty()) << url;
  }
}

// A small cap, so the sanitized build does not move 32 MiB: the same code path, a reply over the cap.
TEST_F(CurlHttpClientTest, OversizedReplyFailsCleanlyWhetherChunkedOrDeclared) {
  constexpr std::size_t kCap = 100'000;
  client.setMaxReplyBytes(kCap);
  Reply declared = Reply::text(std::string(kCap + 1, 'x'), "application/octet-stream");
  // One reply is sent chunked and the other with its length declared; either way, one byte over
  // the cap fails with no body.
  for (const auto& reply : {Reply::ofSize(kCap + 1), declared}) {
    SCOPED_TRACE(reply.chunked ? "chunked" : "declared length");
    server.on("GET", "/huge").reply(reply);

    const auto response = get("/huge");

    EXPECT_FALSE(response.succeeded());
    EXPECT_EQ(response.body, std::nullopt);
    EXPECT_EQ(response.error, "reply too large");
  }
  // A reply of exactly the cap is accepted in full, so the limit is inclusive.
  server.on("GET", "/cap").reply(Reply::ofSize(kCap));
  EXPECT_EQ(get("/cap").body.value_or(Bytes{}).size(), kCap);
}

// The slow reply lasts longer than the silence allowed, but a byte comes twenty times as often: a busy machine
// that stalls the server's thread a while does not end it for silence.
TEST_F(CurlHttpClientTest, StalledReplyTimesOutWhileASlowButMovingOneDoesNot) {
  // Two seconds of silence ends a reply. The slow reply sends a byte every 100 ms, 30 bytes over
  // about 3 s, which is longer than the time-out but never silent that long.
  client.setTimeout(2.0);
  // Not released until the end of the test, so /stalled sends nothing back.
  Hold never;
  server.on("GET", "/stalled").reply(Reply::json({{"status", "success"}}).heldBy(never));
  server.on("GET", "/slow").reply(Reply::text(std::string(30, 's')).dripped(1, std::chrono::milliseconds(100)));
  std::optional<HttpResponse> stalled;
  std::optional<HttpResponse> slow;

  client.send({.url = server.url("/stalled")}, [&](HttpResponse reply) { stalled = std::move(reply); });
  client.send({.url = server.url("/slow")}, [&](HttpResponse reply) { slow = std::move(reply); });
  // Both requests run at once on the loop; runUntil fails if either completion never arrives.
  ASSERT_TRUE(loop->runUntil([&] { return stalled && slow; }));

  EXPECT_EQ(stalled->error, "timed out: nothing received");
  EXPECT_EQ(stalled->body, std::nullopt);
  EXPECT_TRUE(slow->succeeded()) << slow->error;
  EXPECT_EQ(text(*slow), std::string(30, 's'));
  never.release();
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedOnlyToHttp) {
  server.on("GET", "/old").reply(Reply::withStatus(302).withHeader("Location", "/new"));
  server.on("GET", "/new").reply(Reply::text("moved here"));
  // A Location with a non-http scheme must not be followed; the request fails with no body.
  server.on("GET", "/elsewhere").reply(Reply::withStatus(302).withHeader("Location", "file:///etc/passwd"));

  const auto moved = get("/old");
  const auto refused = get("/elsewhere");

  EXPECT_EQ(text(moved), "moved here");
  EXPECT_FALSE(refused.succeeded());
  EXPECT_EQ(refused.body, std::nullopt);
}

// With two held requests, the observer hears true once and false only after both finish, not once
// per request.
TEST_F(CurlHttpClientTest, ActivityShowsWhileARequestRunsAndCompletionsRunOnTheLoop) {
  std::vector<bool> told;
  client.setActivityObserver([&](bool active) { told.push_back(active); });
  Hold hold;
  server.on("GET", "/held").reply(Reply::text("done").heldBy(hold));
  bool onLoop = false;

  client.send({.url = server.url("/held")}, [&](HttpResponse) { onLoop = loop->isLoopThread(); });
  client.send({.url = server.url("/held")}, [](HttpResponse) {});
  // Waits until the server holds both requests; the client must then count two active.
  ASSERT_TRUE(loop->runUntil([&] { return hold.waitUntilHeld(2, std::chrono::milliseconds(0)); }));
  EXPECT_EQ(client.activeCount(), 2);
  hold.release();
  EXPECT_TRUE(loop->runUntilIdle());

  EXPECT_TRUE(onLoop);
  EXPECT_EQ(client.activeCount(), 0);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// With its loop gone, nothing will drive the client or run a completion: the completions go, and with them a
// client that only its own completion kept.
TEST_F(CurlHttpClientTest, AClientThatOnlyItsCompletionKeepsGoesWithItsLoop) {
  Hold hold;
  server.on("GET", "/held").reply(Reply::text("done").heldBy(hold));
  auto ownLoop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  auto ownCookies = std::make_shared<CookieStore>();
  const std::weak_ptr<CookieStore> cookiesInUse = ownCookies;
  auto ownClient = std::make_shared<CurlHttpClient>(std::move(ownCookies), ownLoop);
  // The completion captures ownClient, so after the reset below that completion is the client's
  // only owner.
  ownClient->send({.url = server.url("/held")}, [ownClient](HttpResponse) {});
  ASSERT_TRUE(ownLoop->runUntil([&] { return hold.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  // Dropping the loop must drop the pending completion, and with it the client and its cookie
  // store, as the expired weak pointer shows.
  ownClient.reset();
  ownLoop.reset();
  hold.release();

  EXPECT_TRUE(cookiesInUse.expired()) << "the client outlived its loop";
}

// Destroying the client mid-transfer must take its work off the loop and never call the
// completion, even though the server replies later.
TEST_F(CurlHttpClientTest, AClientGoneBeforeItsLoopLetsTheLoopSettle) {
  Hold hold;
  server.on("GET", "/held").reply(Reply::text("done").heldBy(hold));
  auto ownClient = std::make_shared<CurlHttpClient>(cookies, loop);
  bool completed = false;
  ownClient->send({.url = server.url("/held")}, [&](HttpResponse) { completed = true; });
  ASSERT_TRUE(loop->runUntil([&] { return hold.waitUntilHeld(1, std::chrono::milliseconds(0)); }));
  ownClient.reset();
  hold.release();

  ASSERT_FALSE(loop->hasPendingWork()) << "the client's transfer still holds the loop";
  EXPECT_TRUE(loop->runUntilIdle());
  EXPECT_FALSE(completed);
}

// send may be called from any thread, and the completion still runs on the loop thread once the
// loop is driven.
TEST_F(CurlHttpClientTest, ASendFromAnotherThreadCompletesOnTheLoop) {
  server.on("GET", "/store.json").reply(Reply::text("ok"));
  std::optional<HttpResponse> response;
  bool onLoop = false;
  std::thread sender([&] {
    client.send({.url = server.url("/store.json")}, [&](HttpResponse reply) {
      onLoop = loop->isLoopThread();
      response = std::move(reply);
    });
  });
  sender.join();

  EXPECT_TRUE(loop->runUntil([&] { return response.has_value(); }));
  EXPECT_TRUE(onLoop);
  EXPECT_EQ(text(response.value_or(HttpResponse{})), "ok");
}

// However its bytes trickle in, a reply ends at the deadline. The reply would last ten seconds, and no silence
// comes near the time-out.
TEST_F(CurlHttpClientTest, ADrippingReplyFailsAtTheDeadline) {
  // The deadline counts from the start whatever arrives, unlike the silence time-out; 1.5 s is
  // well short of the drip's length.
  client.setDeadline(1.5);
  server.on("GET", "/drip").reply(Reply::text(std::string(200, 'd')).dripped(1, std::chrono::milliseconds(50)));

  const auto response = get("/drip");

  EXPECT_EQ(response.error, "timed out: took too long");
  EXPECT_EQ(response.body, std::nullopt);
}

// A request with a body is not re-sent to another origin, and nothing follows a redirect from https down to http.
TEST_F(CurlHttpClientTest, RedirectsKeepABodyOnItsOwnOrigin) {
  shop::server::LoopbackServer other;
  other.start();
  other.on("POST", "/sign_in.json").reply(Reply::json({{"status", "success"}}));
  other.on("GET", "/landing").reply(Reply::text("landed"));
  server.on("POST", "/sign_in.json").reply(Reply::json({{"status", "success"}}));
  // A 307 keeps the method and the body, so a redirect to the other server's origin must be
  // refused before anything reaches it.
  server.on("POST", "/away").reply(Reply::withStatus(307).withHeader("Location", other.url("/sign_in.json")));
  // A 307 to a path on the same origin is followed with the body.
  server.on("POST", "/here").reply(Reply::withStatus(307).withHeader("Location", "/sign_in.json"));
  // A GET without a body may follow a redirect to another origin.
  server.on("GET", "/go").reply(Reply::withStatus(302).withHeader("Location", other.url("/landing")));
  const Bytes password = bytes("account[password]=secret");

  const auto away = fetch({.method = "POST", .url = server.url("/away"), .body = password});
  const auto here = fetch({.method = "POST", .url = server.url("/here"), .body = password});
  const auto go = get("/go");

  EXPECT_EQ(away.error, "refused to send the request's body to another site");
  EXPECT_EQ(away.body, std::nullopt);
  EXPECT_TRUE(other.requestsTo("/sign_in.json").empty());
  EXPECT_TRUE(here.succeeded()) << here.error;
  EXPECT_EQ(server.requestsTo("/sign_in.json").at(0).body, "account[password]=secret");
  EXPECT_EQ(text(go), "landed");
  other.stop();
}

TEST(RedirectRuleTest, RefusesADowngradeAndABodyForAnotherOrigin) {
  struct Case {
    std::string from;
    std::string location;
    bool hasBody;
    std::optional<std::string> refusal;
  };
  const std::string downgrade = "refused a redirect from https to http";
  const std::string elsewhere = "refused to send the request's body to another site";
  // A downgrade from https to http is refused with or without a body. With a body, any change of
  // scheme, host or port counts as another origin, while a relative location and https's explicit
  // default port 443 stay on the same origin.
  for (const auto& [from, location, hasBody, refusal] : std::vector<Case>{
           {"https://a.cn/x", "http://a.cn/y", false, downgrade},
           {"https://a.cn/x", "http://a.cn/y", true, downgrade},
           {"https://a.cn/x", "https://b.cn/y", false, std::nullopt},
           {"https://a.cn/x", "https://b.cn/y", true, elsewhere},
           {"https://a.cn/x", "https://a.cn:8443/y", true, elsewhere},
           {"https://a.cn/x", "/y", true, std::nullopt},
           {"https://a.cn/x", "https://a.cn:443/y", true, std::nullopt},
           {"http://a.cn/x", "https://a.cn/y", true, elsewhere},
           {"http://a.cn/x", "https://a.cn/y", false, std::nullopt},
       }) {
    EXPECT_EQ(RedirectRule::refusal(from, location, hasBody), refusal) << from << " -> " << location;
  }
}

}  // namespace
}  // namespace kit
