/*
 * Checks how LoopbackServer answers. Routes registered with on() can give canned replies, queued
 * replies, handler replies, delayed replies, held replies, dropped connections, dripped chunked
 * bodies and large sized bodies, and stop() must end held replies and idle keep-alive connections.
 * Each fixture test starts one server with a two-minute keep-alive. client() makes a new httplib
 * client on each call, while rawGet returns the raw response bytes so that chunk framing can be
 * inspected. The parameterised cap suite builds a server limited to 1024-byte bodies and sends one
 * byte more, once with Content-Length and once chunked, expecting a 413 that leaves nothing
 * recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>

#include "server/LoopbackServer.h"
#include "tests/server/LoopbackClient.h"
#include "tests/server/RawHttp.h"

namespace shop::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class LoopbackServerReply : public ::testing::Test {
 protected:
  // Long enough that a stop waiting for an idle connection to time out shows.
  void SetUp() override {
    server.setKeepAlive(std::chrono::minutes(2));
    server.start();
  }

  // Each call builds a fresh client, so no connection carries over between requests in a test.
  httplib::Result get(const std::string& target) { return client().Get(target); }

  httplib::Client client() { return testing::loopbackClient(server.port()); }

  // Connection: close makes the server end the stream, which is what lets exchange return the full
  // raw response.
  std::string rawGet(const std::string& target) {
    return testing::exchange(server.port(),
                             "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  }

  LoopbackServer server;
};

TEST_F(LoopbackServerReply, CannedReplyCarriesStatusContentTypeAndEverySetCookie) {
  server.on("POST", "/login")
      .reply(Reply::json({{"status", "ok"}, {"名字", "张三"}}, 201)
                 .withCookie("sid=abc; Path=/; HttpOnly")
                 .withCookie("cart_num=3; Path=/")
                 .withHeader("X-Trace", "7"));

  auto result = client().Post("/login", "a=1", "application/x-www-form-urlencoded");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 201);
  // The JSON is expected compact, with keys in the order given and non-ASCII text left unescaped.
  EXPECT_EQ(result->body, R"({"status":"ok","名字":"张三"})");
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(result->get_header_value("X-Trace"), "7");
  ASSERT_EQ(result->get_header_value_count("Set-Cookie"), 2u);
  EXPECT_EQ(result->get_header_value("Set-Cookie", 0), "sid=abc; Path=/; HttpOnly");
  EXPECT_EQ(result->get_header_value("Set-Cookie", 1), "cart_num=3; Path=/");
}

TEST_F(LoopbackServerReply, UnknownRouteAnswers404WithJsonAndIsRecorded) {
  server.on("GET", "/known").reply(Reply::text("x"));

  // The path matches but the method does not, so no route applies. The request is still recorded.
  auto result = client().Post("/known", "", "text/plain");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_EQ(kit::Json::parse(result->body), kit::Json({{"error", "no route"}, {"method", "POST"}, {"path", "/known"}}));
  EXPECT_EQ(server.requestsTo("/known").size(), 1u);
}

TEST_F(LoopbackServerReply, NewestMatchingRouteAnswers) {
  server.on("GET", "/list").reply(Reply::text("any page"));
  server.on("GET", "/list").whereQuery("page", "2").reply(Reply::text("page two"));
  server.on("POST", "/list").whereForm("name", "张三").reply(Reply::text("form match"));
  server.on("GET", "/old").reply(Reply::text("first"));
  server.on("GET", "/old").reply(Reply::text("second"));

  // page=1 fails the newer route's page=2 condition, so the older unconditioned route answers. In
  // the next call page=2 matches even though it is not the first query item.
  EXPECT_EQ(get("/list?page=1")->body, "any page");
  EXPECT_EQ(get("/list?a=b&page=2")->body, "page two");
  // The percent-encoded form value is matched against the decoded text that was given to
  // whereForm.
  EXPECT_EQ(client().Post("/list", "name=%E5%BC%A0%E4%B8%89", "application/x-www-form-urlencoded")->body, "form match");
  // The only POST route's form condition fails and no other POST route exists, so the answer is
  // 404 instead of falling back to a GET route.
  EXPECT_EQ(client().Post("/list", "name=x", "application/x-www-form-urlencoded")->status, 404);
  EXPECT_EQ(get("/old")->body, "second");
}

TEST_F(LoopbackServerReply, QueuedRepliesGoInTurnAndTheLastRepeats) {
  // Each request takes the next queued reply, and once the queue runs out the last reply keeps
  // answering. withStatus(500) has an empty body, which is the empty slot in "1,,3,3,".
  server.on("GET", "/page").replies({Reply::text("1"), Reply::withStatus(500), Reply::text("3")});

  std::vector<int> statuses;
  std::string bodies;
  for (int i = 0; i < 4; ++i) {
    auto result = get("/page");
    statuses.push_back(result->status);
    bodies += result->body + ",";
  }

  EXPECT_THAT(statuses, ::testing::ElementsAre(200, 500, 200, 200));
  EXPECT_EQ(bodies, "1,,3,3,");
}

TEST_F(LoopbackServerReply, HandlerAnswersFromTheRequestAndMayAddRoutes) {
  int calls = 0;
  // The handler sees the recorded request and registers a GET route while it runs. The second POST
  // registers a newer route with id 8, which then answers the GET.
  server.on("POST", "/cart").handle([&](const RecordedRequest& request) {
    ++calls;
    server.on("GET", "/cart").reply(Reply::text(request.formValue("id").value_or("")));
    return Reply::json({{"calls", calls}});
  });

  EXPECT_EQ(client().Post("/cart", "id=7", "application/x-www-form-urlencoded")->body, R"({"calls":1})");
  EXPECT_EQ(client().Post("/cart", "id=8", "application/x-www-form-urlencoded")->body, R"({"calls":2})");
  EXPECT_EQ(get("/cart")->body, "8");
}

TEST_F(LoopbackServerReply, DelayedReplyComesAfterTheDelay) {
  server.on("GET", "/slow").reply(Reply::text("late").delayedBy(150ms));

  // The timer starts before the request, so the measured time also covers connecting and must be
  // at least the 150 ms delay.
  auto started = Clock::now();
  auto result = get("/slow");

  EXPECT_GE(Clock::now() - started, 150ms);
  EXPECT_EQ(result->body, "late");
}

TEST_F(LoopbackServerReply, HeldReplyWaitsForRelease) {
  // hold() returns a handle. waitUntilHeld() reports when a request is parked on it, and release()
  // lets it answer.
  auto hold = server.on("GET", "/held").hold(Reply::text("now"));

  auto answer = std::async(std::launch::async, [&] { return get("/held")->body; });
  ASSERT_TRUE(hold.waitUntilHeld());
  EXPECT_EQ(server.requestsTo("/held").size(), 1u);
  // A 50 ms wait that times out shows the reply is still held back even though the request was
  // already recorded.
  EXPECT_EQ(answer.wait_for(50ms), std::future_status::timeout);

  hold.release();
  EXPECT_EQ(answer.get(), "now");
  // After release, a later request to the same route answers at once with the same reply.
  EXPECT_EQ(get("/held")->body, "now");
}

TEST_F(LoopbackServerReply, DroppedConnectionClosesAfterReadingTheRequestWithNoReply) {
  server.on("POST", "/gone").drop();

  auto response =
      testing::exchange(server.port(), "POST /gone HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nk=v");

  EXPECT_EQ(response, "");
  ASSERT_EQ(server.requestsTo("/gone").size(), 1u);
  EXPECT_EQ(server.requestsTo("/gone")[0].body, "k=v");
}

TEST_F(LoopbackServerReply, DrippedBodyGoesOutInChunksOverTime) {
  // dripped(3, 40ms) splits the 8 bytes into chunks of 3, 3 and 2. The three chunks have two 40 ms
  // pauses between them, which gives the 80 ms lower bound.
  server.on("GET", "/drip").reply(Reply::text("abcdefgh").dripped(3, 40ms));

  auto started = Clock::now();
  auto response = rawGet("/drip");

  EXPECT_GE(Clock::now() - started, 80ms);
  EXPECT_THAT(response, ::testing::HasSubstr("Transfer-Encoding: chunked\r\n"));
  // The chunk sizes are in hex, followed by the zero-length chunk that ends the body. The leading
  // CR LF pair is the end of the headers.
  EXPECT_THAT(response, ::testing::EndsWith("\r\n\r\n3\r\nabc\r\n3\r\ndef\r\n2\r\ngh\r\n0\r\n\r\n"));
}

TEST_F(LoopbackServerReply, SizedBodyIsChunkedWithNoDeclaredLength) {
  // 3 MiB plus 5 bytes is sent chunked. The checks confirm that no Content-Length is declared even
  // though the size is known in advance.
  server.on("GET", "/big").reply(Reply::ofSize(3 * 1024 * 1024 + 5));

  auto result = get("/big");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->body.size(), 3u * 1024 * 1024 + 5);
  EXPECT_EQ(result->get_header_value("Transfer-Encoding"), "chunked");
  EXPECT_FALSE(result->has_header("Content-Length"));
}

// The idle connection would hold its thread for the two minutes of its keep-alive, were it not cut; a minute is
// room for any busy machine.
TEST_F(LoopbackServerReply, StopEndsHeldRepliesAndIdleConnectionsPromptly) {
  // Two things that could keep stop() waiting: a request parked on the hold, and a keep-alive
  // client that leaves its connection open and idle after one reply.
  auto hold = server.on("GET", "/held").hold(Reply::text("never"));
  server.on("GET", "/idle").reply(Reply::text("ok"));
  auto keptAlive = client();
  keptAlive.set_keep_alive(true);
  ASSERT_EQ(keptAlive.Get("/idle")->status, 200);
  // Turning the Result into a bool gives false when no response arrived, which is what stop() must
  // cause for the held request.
  auto answer = std::async(std::launch::async, [&] { return static_cast<bool>(get("/held")); });
  ASSERT_TRUE(hold.waitUntilHeld());

  auto started = Clock::now();
  server.stop();

  EXPECT_LT(Clock::now() - started, 1min);
  EXPECT_FALSE(answer.get());
}

// name becomes the test-name suffix. chunked chooses a streamed body with no declared length
// instead of a plain string.
struct OversizedBody {
  const char* name;
  bool chunked;
};

class LoopbackServerCap : public ::testing::TestWithParam<OversizedBody> {
 protected:
  // The constructor argument is the body cap in bytes. The fixture does not start the server, so
  // the test can mask SIGPIPE first.
  LoopbackServer server{1024};
};

TEST_P(LoopbackServerCap, RefusesBodiesOverTheCapWith413AndDoesNotRecordThem) {
  testing::blockBrokenPipeOnThisThread();
  server.start();
  server.on("POST", "/upload").reply(Reply::text("stored"));
  auto client = testing::loopbackClient(server.port());
  // One byte over the 1024-byte cap.
  std::string body(1025, 'b');

  // With a content provider, httplib does not know the length up front, so the cap has to be
  // enforced while the chunks arrive.
  auto result = GetParam().chunked ? client.Post(
                                         "/upload",
                                         [&](std::size_t, httplib::DataSink& sink) {
                                           sink.write(body.data(), body.size());
                                           sink.done();
                                           return true;
                                         },
                                         "text/plain")
                                   : client.Post("/upload", body, "text/plain");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_TRUE(server.requests().empty());
  // Exactly 1024 bytes is accepted, so the cap is inclusive. The same client also still works
  // after the 413.
  EXPECT_EQ(client.Post("/upload", std::string(1024, 'b'), "text/plain")->body, "stored");
}

INSTANTIATE_TEST_SUITE_P(Bodies, LoopbackServerCap,
                         ::testing::Values(OversizedBody{"WithLength", false}, OversizedBody{"Chunked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shop::server
