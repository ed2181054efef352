#include "platform/net/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/platform/net/LoopbackFixture.h"

namespace kit {
namespace {

using shop::server::Hold;
using shop::server::RecordedRequest;
using shop::server::Reply;
using testing::ElementsAre;
using testing::Field;

class CurlHttpClientTest : public LoopbackFixture {};

TEST_F(CurlHttpClientTest, GetSendsTheQueryAsWrittenAndNoHeadersOfItsOwn) {
  server.on("GET", "/search.json").reply(Reply::json({{"status", "success"}}));

  const auto response = get("/search.json?page=2&q=%E5%8F%A4&tags[]=a&tags[]=b");

  EXPECT_TRUE(response.succeeded());
  EXPECT_EQ(text(response), R"({"status":"success"})");
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.query, "page=2&q=%E5%8F%A4&tags[]=a&tags[]=b");
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers) names.push_back(name);
  EXPECT_THAT(names, testing::UnorderedElementsAre("Host", "Accept"));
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
    EXPECT_EQ(request.header("Expect"), std::nullopt);
  }
}

TEST_F(CurlHttpClientTest, MultipartSendsFieldsAndFilesInOrder) {
  server.on("POST", "/upload").reply(Reply::json({{"dest_url", "x"}}));
  const Bytes image = {0x89, 'P', 'N', 'G', 0x00, 0x0d, 0x0a, 0xff};

  const auto response =
      fetch({.method = "POST",
             .url = server.url("/upload"),
             .parts = {{.name = "token", .body = bytes("t0k")},
                       {.name = "key", .body = bytes("头像/1.png")},
                       {.name = "file", .fileName = "1.png", .contentType = "image/png", .body = image}}});

  EXPECT_TRUE(response.succeeded()) << response.error;
  const auto request = server.requests().at(0);
  EXPECT_THAT(request.header("Content-Type").value_or(""), testing::StartsWith("multipart/form-data; boundary="));
  using Part = RecordedRequest::Part;
  EXPECT_THAT(request.parts,
              ElementsAre(AllOf(Field(&Part::name, "token"), Field(&Part::filename, ""), Field(&Part::body, "t0k")),
                          AllOf(Field(&Part::name, "key"), Field(&Part::body, "头像/1.png")),
                          AllOf(Field(&Part::name, "file"), Field(&Part::filename, "1.png"),
                                Field(&Part::contentType, "image/png"),
                                Field(&Part::body, std::string(image.begin(), image.end())))));
}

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
    EXPECT_FALSE(response.error.empty()) << url;
  }
}

TEST_F(CurlHttpClientTest, OversizedReplyFailsCleanlyWhetherChunkedOrDeclared) {
  Reply declared = Reply::text(std::string(CurlHttpClient::kMaxReplyBytes + 1, 'x'), "application/octet-stream");
  for (const auto& reply : {Reply::ofSize(CurlHttpClient::kMaxReplyBytes + 1), declared}) {
    SCOPED_TRACE(reply.chunked ? "chunked" : "declared length");
    server.on("GET", "/huge").reply(reply);

    const auto response = get("/huge");

    EXPECT_FALSE(response.succeeded());
    EXPECT_EQ(response.body, std::nullopt);
    EXPECT_EQ(response.error, "reply too large");
  }
  server.on("GET", "/cap").reply(Reply::ofSize(CurlHttpClient::kMaxReplyBytes));
  EXPECT_EQ(get("/cap").body.value_or(Bytes{}).size(), CurlHttpClient::kMaxReplyBytes);
}

TEST_F(CurlHttpClientTest, StalledReplyTimesOutWhileASlowButMovingOneDoesNot) {
  client.setTimeout(0.5);
  Hold never;
  server.on("GET", "/stalled").reply(Reply::json({{"status", "success"}}).heldBy(never));
  server.on("GET", "/slow").reply(Reply::text("0123456789AB").dripped(1, std::chrono::milliseconds(100)));

  const auto stalled = get("/stalled");
  const auto slow = get("/slow");

  EXPECT_EQ(stalled.error, "timed out: nothing received");
  EXPECT_EQ(stalled.body, std::nullopt);
  EXPECT_TRUE(slow.succeeded()) << slow.error;
  EXPECT_EQ(text(slow), "0123456789AB");
  never.release();
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedOnlyToHttp) {
  server.on("GET", "/old").reply(Reply::withStatus(302).withHeader("Location", "/new"));
  server.on("GET", "/new").reply(Reply::text("moved here"));
  server.on("GET", "/elsewhere").reply(Reply::withStatus(302).withHeader("Location", "file:///etc/passwd"));

  const auto moved = get("/old");
  const auto refused = get("/elsewhere");

  EXPECT_EQ(text(moved), "moved here");
  EXPECT_FALSE(refused.succeeded());
  EXPECT_EQ(refused.body, std::nullopt);
}

TEST_F(CurlHttpClientTest, ActivityShowsWhileARequestRunsAndCompletionsRunOnTheLoop) {
  std::vector<bool> told;
  client.setActivityObserver([&](bool active) { told.push_back(active); });
  Hold hold;
  server.on("GET", "/held").reply(Reply::text("done").heldBy(hold));
  bool onLoop = false;

  client.send({.url = server.url("/held")}, [&](HttpResponse) { onLoop = loop->isLoopThread(); });
  client.send({.url = server.url("/held")}, [](HttpResponse) {});
  ASSERT_TRUE(hold.waitUntilHeld(2));
  EXPECT_EQ(client.activeCount(), 2);
  hold.release();
  EXPECT_TRUE(loop->runUntilIdle());

  EXPECT_TRUE(onLoop);
  EXPECT_EQ(client.activeCount(), 0);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// With the main loop gone, a finished transfer's completion is dropped on the worker; when it held the last
// reference to the client, the client goes there too, and must not wait on its own thread.
TEST_F(CurlHttpClientTest, ACompletionHoldingTheLastReferenceMayEndTheClientOnItsWorker) {
  Hold hold;
  server.on("GET", "/held").reply(Reply::text("done").heldBy(hold));
  auto ownLoop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  auto ownCookies = std::make_shared<CookieStore>();
  const std::weak_ptr<CookieStore> cookiesInUse = ownCookies;
  auto ownClient = std::make_shared<CurlHttpClient>(std::move(ownCookies), ownLoop);
  ownClient->send({.url = server.url("/held")}, [ownClient](HttpResponse) {});
  ASSERT_TRUE(hold.waitUntilHeld());
  ownClient.reset();
  ownLoop.reset();

  hold.release();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!cookiesInUse.expired() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(cookiesInUse.expired()) << "the client's state outlived its worker";
}

}  // namespace
}  // namespace kit
