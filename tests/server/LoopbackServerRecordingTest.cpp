/*
 * Drives a started LoopbackServer with raw HTTP text or an httplib client, then checks what it
 * recorded for each request: method, decoded path, raw target and query, query and form items in
 * order, headers looked up in any case, cookies and multipart parts. Every test shares the
 * fixture's server, started in SetUp. Each test reads the record right after the exchange returns,
 * which relies on the server having recorded the request by the time the connection closes. The
 * last test sends requests from another thread and relies on waitForRequests to block until the
 * count is reached or its timeout passes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

#include "server/LoopbackServer.h"
#include "tests/server/LoopbackClient.h"
#include "tests/server/RawHttp.h"

namespace shop::server {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class LoopbackServerRecording : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }

  // Builds a whole HTTP/1.1 request from a request line plus any extra header lines, each ending
  // in CR LF. It appends Host and Connection: close so that the server ends the connection and
  // exchange returns. Content-Length is added only for a non-empty body, so a 23-byte body adds
  // "Content-Length: 23". The blank line and the body follow.
  std::string send(const std::string& head, const std::string& body = "") {
    return testing::exchange(
        server.port(), head + "Host: 127.0.0.1\r\nConnection: close\r\n" +
                           (body.empty() ? "" : "Content-Length: " + std::to_string(body.size()) + "\r\n") + "\r\n" +
                           body);
  }

  LoopbackServer server;
};

TEST_F(LoopbackServerRecording, KeepsQueryAsSentAndDecodesItsItemsInOrder) {
  server.on("GET", "/search").reply(Reply::json({{"ok", true}}));

  // The query has a repeated key, a percent-encoded value with '+' for a space, and a bare key
  // with no '=', which the assertions expect as an empty value.
  send("GET /search?z=1&a=%E4%B8%AD+%E6%96%87&a=2&flag HTTP/1.1\r\n");

  ASSERT_EQ(server.requests().size(), 1u);
  auto request = server.requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/search");
  // target and query keep the bytes exactly as sent, and path stops before the '?'. Only
  // queryItems decodes.
  EXPECT_EQ(request.target, "/search?z=1&a=%E4%B8%AD+%E6%96%87&a=2&flag");
  EXPECT_EQ(request.query, "z=1&a=%E4%B8%AD+%E6%96%87&a=2&flag");
  EXPECT_THAT(request.queryItems(), ElementsAre(Pair("z", "1"), Pair("a", "中 文"), Pair("a", "2"), Pair("flag", "")));
  // With two "a" items, queryValue gives the first. An absent key gives nullopt rather than an
  // empty string.
  EXPECT_EQ(request.queryValue("a"), "中 文");
  EXPECT_EQ(request.queryValue("missing"), std::nullopt);
}

TEST_F(LoopbackServerRecording, KeepsFormBodyBytesHeadersAndCookiesAsSent) {
  send(
      "POST /user/%E7%99%BB%E5%BD%95 HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "X-Token: abc\r\nCookie: sid=9; cart_num=2;flag\r\n",
      "z=1&a=%5B1%5D&b%5B%5D=x");

  auto request = server.requests().at(0);
  // The path is percent-decoded, but the body stays raw and is decoded only by formItems.
  EXPECT_EQ(request.path, "/user/登录");
  EXPECT_EQ(request.body, "z=1&a=%5B1%5D&b%5B%5D=x");
  EXPECT_THAT(request.formItems(), ElementsAre(Pair("z", "1"), Pair("a", "[1]"), Pair("b[]", "x")));
  EXPECT_EQ(request.header("x-token"), "abc");
  // REMOTE_ADDR was never sent as a header, so the lookup finds nothing.
  EXPECT_EQ(request.header("REMOTE_ADDR"), std::nullopt);
  EXPECT_THAT(request.cookies, ElementsAre(Pair("sid", "9"), Pair("cart_num", "2"), Pair("flag", "")));
  EXPECT_EQ(request.cookie("cart_num"), "2");
}

TEST_F(LoopbackServerRecording, FormItemsOnlyComeFromFormBodies) {
  // A JSON body that happens to contain '=' must not be parsed as form items, because its content
  // type is not a form.
  send("PUT /note HTTP/1.1\r\nContent-Type: application/json\r\n", R"({"a=1":2})");

  auto request = server.requests().at(0);
  EXPECT_EQ(request.body, R"({"a=1":2})");
  EXPECT_TRUE(request.formItems().empty());
}

TEST_F(LoopbackServerRecording, KeepsMultipartPartsInTheirOrder) {
  auto client = testing::loopbackClient(server.port());
  // The explicit length of 10 keeps the embedded NUL. The bytes also hold CR LF and a "--" run
  // that looks like a multipart boundary line.
  std::string binary("\x89PNG\0\r\n--x", 10);
  httplib::MultipartFormDataItems items{
      {"z_name", "张三", "", ""},
      {"avatar", binary, "头像.png", "image/png"},
      {"a_name", "", "", "text/plain"},
  };

  client.Post("/upload", items);

  auto request = server.requestsTo("/upload").at(0);
  ASSERT_EQ(request.parts.size(), 3u);
  EXPECT_EQ(request.parts[0].name, "z_name");
  EXPECT_EQ(request.parts[0].body, "张三");
  EXPECT_EQ(request.parts[1].name, "avatar");
  EXPECT_EQ(request.parts[1].filename, "头像.png");
  EXPECT_EQ(request.parts[1].contentType, "image/png");
  EXPECT_EQ(request.parts[1].body, binary);
  EXPECT_EQ(request.parts[2].name, "a_name");
  EXPECT_EQ(request.parts[2].body, "");
}

TEST_F(LoopbackServerRecording, WaitsForRequestsAndFiltersAndClearsThem) {
  auto client = testing::loopbackClient(server.port());
  // Sends the three requests from another thread so that waitForRequests has to block for them.
  auto later = std::async(std::launch::async, [&] {
    client.Get("/a");
    client.Get("/b");
    client.Get("/a?page=2");
  });

  // Returns true once three requests are recorded. later.get() then joins the sender before the
  // record is inspected.
  ASSERT_TRUE(server.waitForRequests(3));
  later.get();
  EXPECT_EQ(server.requestsTo("/a").size(), 2u);
  EXPECT_EQ(server.requestsTo("/a").back().query, "page=2");
  // Only three requests were sent, so waiting for a fourth must give up after 20 ms and return
  // false.
  EXPECT_FALSE(server.waitForRequests(4, std::chrono::milliseconds(20)));

  server.clearRequests();
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace shop::server
