/*
 * Tests that AppProcess passes its settings to process-wide limits. It applies them to image
 * decoding, undoing them when the process object is destroyed, and to the largest reply its HTTP
 * client accepts.
 */
#include "app/AppProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/image/Image.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/AppContainer.h"
#include "server/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace shop::testing {
namespace {

TEST(AppProcessTest, TakesThePictureLimitsFromTheSettingsAndPutsThemBack) {
  const auto before = kit::Image::decodeLimits();
  TempFolder folder;
  kit::Settings settings;
  settings.pictureMaxSide = 640;
  settings.pictureMaxPixels = 640 * 480;
  {
    AppProcess process({.clock = std::make_shared<kit::ManualClock>(),
                        .settings = settings,
                        .container = std::make_shared<kit::AppContainer>(folder.path())});
    EXPECT_EQ(kit::Image::decodeLimits().maxSide, 640);
    EXPECT_EQ(kit::Image::decodeLimits().maxPixels, 640 * 480);
    // A width of 641 is one over the 640 maximum side, so decoding returns null.
    const auto wide = kit::Image::filled(641, 1, {0, 0, 0, 255});
    EXPECT_EQ(kit::Image::decode(*wide->encodePng()), nullptr);
  }
  EXPECT_EQ(kit::Image::decodeLimits().maxSide, before.maxSide);
  EXPECT_EQ(kit::Image::decodeLimits().maxPixels, before.maxPixels);
}

TEST(AppProcessTest, TheHttpClientTakesTheLargestReplyFromTheSettings) {
  server::LoopbackServer server;
  server.start();
  server.on("GET", "/fits").reply(server::Reply::ofSize(1000));
  server.on("GET", "/over").reply(server::Reply::ofSize(1001));
  TempFolder folder;
  kit::Settings settings;
  settings.replyMaxBytes = 1000;
  AppProcess process({.clock = std::make_shared<kit::ManualClock>(),
                      .settings = settings,
                      .container = std::make_shared<kit::AppContainer>(folder.path())});
  // Runs the loop until the completion has arrived. If it never does, "no completion" is returned
  // so the checks below fail instead of crashing.
  const auto fetch = [&](const std::string& path) {
    std::optional<kit::HttpResponse> response;
    process.httpClient()->send({.url = server.url(path)}, [&](kit::HttpResponse reply) { response = reply; });
    EXPECT_TRUE(process.loop()->runUntil([&] { return response.has_value(); }));
    return response.value_or(kit::HttpResponse{.error = "no completion"});
  };

  // A 1000-byte reply is exactly at the limit and is accepted. One more byte is rejected.
  EXPECT_TRUE(fetch("/fits").succeeded());
  EXPECT_EQ(fetch("/over").error, "reply too large");
  server.stop();
}

}  // namespace
}  // namespace shop::testing
