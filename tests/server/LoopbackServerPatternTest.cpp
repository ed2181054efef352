/*
 * Tests PathPattern matching and the LoopbackServer's pattern routes. A star matches one or more
 * characters inside a single path segment, and every other character matches only itself. A
 * pattern route hands its handler the captured text in order. Exact and pattern routes share one
 * table where the route added last wins, and a server with recording off keeps no requests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/LoopbackServer.h"
#include "server/PathPattern.h"
#include "tests/server/LoopbackClient.h"

namespace shop::server {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

TEST(PathPattern, StarStandsForOneOrMoreCharactersWithinOneSegment) {
  PathPattern pattern("/orders/*/line_items/*.json");

  // Captures come back in star order. A star must match at least one character and may not cross a
  // '/', the whole path must be used, and '.' is literal, so "7xjson" fails.
  EXPECT_THAT(pattern.captures("/orders/42/line_items/7.json"), Optional(ElementsAre("42", "7")));
  EXPECT_FALSE(pattern.matches("/orders/42/line_items/.json"));
  EXPECT_FALSE(pattern.matches("/orders/4/2/line_items/7.json"));
  EXPECT_FALSE(pattern.matches("/orders/42/line_items/7.json/x"));
  EXPECT_FALSE(pattern.captures("/orders/42/line_items/7xjson"));
}

TEST(PathPattern, OtherCharactersMatchThemselvesOnly) {
  // '.', '+' and the brackets are not special characters here.
  PathPattern pattern("/a.b+(c)/*");

  EXPECT_TRUE(pattern.matches("/a.b+(c)/x"));
  EXPECT_FALSE(pattern.matches("/aXb+(c)/x"));
}

class LoopbackServerPattern : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }

  httplib::Result get(const std::string& target) { return testing::loopbackClient(server.port()).Get(target); }

  LoopbackServer server;
};

TEST_F(LoopbackServerPattern, PatternRouteHandsOverWhatEachStarStoodFor) {
  server.onPattern("GET", "/orders/*/complete.json").handleMatch([](const RecordedRequest&, const auto& captures) {
    return Reply::text("order " + captures.at(0));
  });

  auto result = get("/orders/10001/complete.json");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "order 10001");
  // A star needs a segment to stand for, so the path without the id is not routed.
  EXPECT_EQ(get("/orders/complete.json")->status, 404);
}

TEST_F(LoopbackServerPattern, ExactAndPatternRoutesMixAndTheNewestMatchAnswers) {
  server.onPattern("GET", "/products/*.json").reply(Reply::text("any"));
  // The exact route is added after the pattern, so it answers for 7 while the pattern still
  // answers for 8.
  server.on("GET", "/products/7.json").reply(Reply::text("seven"));

  EXPECT_EQ(get("/products/7.json")->body, "seven");
  EXPECT_EQ(get("/products/8.json")->body, "any");
}

TEST_F(LoopbackServerPattern, ServerWithoutRecordingKeepsNoRequests) {
  server.on("GET", "/x").reply(Reply::text("x"));
  // Recording is switched off before the request, so the request list stays empty.
  server.setRecording(false);

  get("/x");

  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace shop::server
