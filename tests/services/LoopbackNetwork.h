/*
 * Provides a fixture that wires a NetWorkHelper to a real libcurl client aimed at an in-process
 * loopback server. A manual clock drives the main run loop, a fresh user-defaults file sits in a
 * temporary folder, and a simple delegate state stands in for the app. SetUp installs each global
 * in turn and TearDown clears them, so no test leaks state into the next. Requests complete only
 * while a test runs the loop, usually through waitFor.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/UserDefaults.h"
#include "server/LoopbackServer.h"
#include "services/AppDelegateState.h"
#include "services/NetWorkHelper.h"
#include "services/SimpleAppDelegateState.h"
#include "tests/services/CallbackRecorder.h"
#include "tests/support/TempFolder.h"

namespace shop::testing {

// A NetWorkHelper over the real libcurl client, talking to a loopback server, on a main loop with a manual clock.
class LoopbackNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts the clock at a fixed second, so values the helper derives from time are predictable.
    clock = std::make_shared<kit::ManualClock>(1'700'000'000.0);
    kit::Clock::setCurrent(clock);
    loop = std::make_shared<kit::RunLoop>(clock);
    kit::RunLoop::setMain(loop);

    // The server is started first so that its base URL and upload URL can go into the settings the
    // helper reads.
    server.start();
    kit::Settings settings;
    settings.apiBaseUrl = server.baseUrl();
    settings.cloudUploadUrl = server.url("/upload");
    kit::Settings::setCurrent(settings);

    kit::UserDefaults::setStandard(std::make_shared<kit::UserDefaults>(folder / "defaults.plist"));
    delegate = std::make_shared<SimpleAppDelegateState>();
    AppDelegateState::setCurrent(delegate);

    cookies = std::make_shared<kit::CookieStore>();
    auto client = std::make_shared<kit::CurlHttpClient>(cookies, loop);
    // A one-second timeout keeps a held or dropped reply from stalling a test for long.
    client->setTimeout(1.0);
    helper = std::make_unique<NetWorkHelper>(client);
  }

  void TearDown() override {
    helper->setNetworkManager(nullptr);  // as the app tests do between processes
    helper.reset();
    server.stop();
    AppDelegateState::setCurrent(nullptr);
    kit::UserDefaults::setStandard(nullptr);
    kit::Settings::setCurrent({});
    kit::RunLoop::setMain(nullptr);
    kit::Clock::setCurrent(nullptr);
  }

  // Each request gets a fresh recorder, so events from separate calls never mix.
  std::shared_ptr<CallbackRecorder> recorder() { return std::make_shared<CallbackRecorder>(); }

  // Runs the main loop until the request has been judged (its last callback ran).
  void waitFor(const std::shared_ptr<CallbackRecorder>& recorder, std::size_t events) {
    // runUntil fails the test if the condition never holds. Running until idle afterwards lets
    // work queued after the last callback finish before any assertion.
    ASSERT_TRUE(loop->runUntil([&] { return recorder->events.size() >= events; }));
    loop->runUntilIdle();
  }

  // Signs in with a user that has only a token; the request tests expect this token to go out as
  // authenticity_token.
  void signIn(std::optional<std::string> token) { delegate->setUserLogin(Object_User{.token = std::move(token)}); }

  std::shared_ptr<kit::ManualClock> clock;
  std::shared_ptr<kit::RunLoop> loop;
  server::LoopbackServer server;
  // Declaration order matters here: temp is built before folder, which copies its path.
  shop::testing::TempFolder temp{"api"};
  const std::filesystem::path folder = temp.path();
  std::shared_ptr<SimpleAppDelegateState> delegate;
  std::shared_ptr<kit::CookieStore> cookies;
  std::unique_ptr<NetWorkHelper> helper;
};

}  // namespace shop::testing
