/*
 * Fixture for HTTP tests that run a real CurlHttpClient against a LoopbackServer started before
 * each test and stopped after it. fetch hands a request to the client and then drives the run loop
 * until the completion callback has stored the reply. If the loop stops first, the test records a
 * failure and fetch returns a response whose error is "no completion". The client shares the
 * fixture's cookie store and loop, so tests can inspect cookies after a fetch.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "server/LoopbackServer.h"

namespace kit {

// A client on a fresh loop (manual clock) and cookie store, talking to a loopback server.
class LoopbackFixture : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }
  void TearDown() override { server.stop(); }

  HttpResponse fetch(HttpRequest request) {
    std::optional<HttpResponse> response;
    client.send(std::move(request), [&](HttpResponse reply) { response = std::move(reply); });
    // The callback runs only while the loop is driven, so the loop runs until the optional holds
    // the reply; a false result fails the test but fetch still returns.
    EXPECT_TRUE(loop->runUntil([&] { return response.has_value(); }));
    return response.value_or(HttpResponse{.error = "no completion"});
  }

  HttpResponse get(const std::string& pathAndQuery) { return fetch({.url = server.url(pathAndQuery)}); }

  static std::string text(const HttpResponse& response) {
    // A response without a body reads as an empty string, the same as an empty body.
    return response.body ? std::string(response.body->begin(), response.body->end()) : std::string();
  }
  static Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  std::shared_ptr<CookieStore> cookies = std::make_shared<CookieStore>();
  // Members are built in declaration order, so loop and cookies already exist when the client is
  // constructed with them.
  CurlHttpClient client{cookies, loop};
  shop::server::LoopbackServer server;
};

}  // namespace kit
