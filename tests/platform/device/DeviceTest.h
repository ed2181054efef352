/*
 * Shared fixture for device tests. RecordingDelegate turns each ApplicationDelegate callback into
 * a short string in events, and DeviceTest builds a manual clock, a run loop on it, a delegate and
 * an application for each test. Tests compare events against expected sequences, so the string
 * forms here are exactly what they match.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"
#include "platform/device/DataDescription.h"

namespace kit {

// A delegate that writes down every event it hears, in order.
class RecordingDelegate : public ApplicationDelegate {
 public:
  std::vector<std::string> events;
  // What a silent notification's handler does with its completion: how often it calls it.
  int silentCompletionCalls = 1;

  bool didFinishLaunching(const Json& options) override {
    events.push_back("launch " + options.dump());
    return true;
  }
  void willResignActive() override { events.push_back("resign"); }
  void didEnterBackground() override { events.push_back("background"); }
  void willEnterForeground() override { events.push_back("foreground"); }
  void didBecomeActive() override { events.push_back("active"); }
  void willTerminate() override { events.push_back("terminate"); }
  // Completes at once with NewData, so a fetch probe sees one call.
  void performFetch(FetchCompletion completion) override {
    events.push_back("fetch");
    completion(FetchResult::NewData);
  }
  bool handleOpenUrl(const std::string& url) override {
    events.push_back("handleOpenUrl " + url);
    return true;
  }
  bool openUrl(const std::string& url, const std::string& sourceApplication, const Json&) override {
    events.push_back("openUrl " + url + " from " + sourceApplication);
    return true;
  }
  void didRegisterForRemoteNotifications(const Bytes& token) override {
    events.push_back("token " + describeData(token));
  }
  void didFailToRegisterForRemoteNotifications(const std::string& error) override {
    events.push_back("registration failed " + error);
  }
  void didReceiveRemoteNotification(const Json& userInfo) override {
    // value falls back to an empty payload when the key is missing.
    events.push_back("remote " + userInfo.value("payload", ""));
  }
  // Calls the completion silentCompletionCalls times, letting a test check zero or repeated calls.
  void didReceiveRemoteNotification(const Json& userInfo, FetchCompletion completion) override {
    events.push_back("silent " + userInfo.value("payload", ""));
    for (int i = 0; i < silentCompletionCalls; ++i) completion(FetchResult::NewData);
  }
};

// The main loop on a manual clock and a fresh application with the delegate.
template <typename Delegate = RecordingDelegate>
class DeviceTest : public ::testing::Test {
 protected:
  // Installs this test's loop as the main one, so queued hub work lands where runUntilIdle can run
  // it.
  DeviceTest() { RunLoop::setMain(loop); }
  ~DeviceTest() override {
    // Clearing the shared application and the main loop keeps one test's objects from reaching the
    // next.
    Application::setShared(nullptr);
    RunLoop::setMain(nullptr);
  }

  // Launches and runs the loop, then forgets the launch's own events.
  void launched(Json options = Json::object()) {
    application->hub().launch(std::move(options));
    loop->runUntilIdle();
    // Clearing after the loop runs removes the launch and active entries, so later expectations
    // list only the test's own events.
    delegate->events.clear();
  }

  // Members initialise in declaration order: the clock must precede the loop built on it, and the
  // delegate must precede the application created with it.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
  std::shared_ptr<Application> application = Application::create(delegate);
};

}  // namespace kit
