#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/device/ScriptedPushClient.h"
#include "platform/device/ScriptedScannerClient.h"
#include "platform/device/ScriptedShareClient.h"
#include "platform/device/ScriptedWeChatClient.h"
#include "platform/net/Cookie.h"
#include "platform/net/CookieStore.h"
#include "platform/store/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"
#include "server/LoopbackServer.h"
#include "tests/support/CannedReplies.h"
#include "tests/support/TempFolder.h"

namespace kit {
class Button;
}

namespace shop {
class AppDelegate;
class AppProcess;
class ICTabBarController;
class NavRootViewController;
}  // namespace shop

namespace shop::testing {

struct LogCapture;

// The app over the real stack, one fresh world per test: a main loop on a manual clock, a temporary app container
// with its user defaults and a fresh cookie store, the loopback server (Settings' ApiBaseUrl points at it),
// NetWorkHelper over libcurl with a 2-second time-out, the scripted push, sharing, WeChat and image picker clients,
// a 320 x 568 screen at scale 2, and no HUD, alert, animation or cached image left from before.
//
// SetUp does not launch: script the server and the stored state first, then launch().
class AppTest : public ::testing::Test {
 protected:
  static constexpr double kNetworkTimeout = 2.0;

  AppTest();
  ~AppTest() override;

  void SetUp() override;
  void TearDown() override;

  // Creates the application with an AppDelegate, delivers launch (then activation) and settles.
  void launch(kit::Json launchOptions = kit::Json::object());
  // Ends the process (the app, cookies held in memory, HUD) and launches again over the same container and server.
  void relaunch(kit::Json launchOptions = kit::Json::object());

  // Runs the main loop until nothing is queued and no request is in flight (timers not yet due keep waiting).
  void settle();
  // Moves the manual clock, firing timers (HUD dismissal, slides, countdowns) as they fall due, then settles.
  void advance(double seconds);

  // Before launch: what an earlier sign-in left behind, the user in "User.plist" and its cookies under
  // "userCookies".
  void signInStoredUser(const kit::Json& user = sampleUser(),
                        const std::vector<kit::Cookie>& cookies = {sessionCookie()});

  // Canned server replies. Sign-in succeeds with the user as data and sets the session cookie; the cart answers
  // with an empty list and, when a count is given, the "cart_num" cookie.
  void replySignIn(const kit::Json& user = sampleUser());
  void replyCart(std::optional<std::string> cartNum = std::nullopt);

  // Taps a tab's button as a person would (false when the tap could not be made), then settles.
  bool tapTab(std::size_t index);
  // Taps a gated tab while signed out and answers the sign-in screen it presents.
  std::shared_ptr<NavRootViewController> openSignInFromTab(std::size_t index);
  // The whole road through the gate: replies scripted (the cart without a count), login name and password typed,
  // "登录" tapped, settled; once the screen closed, the clock moves past the "登录成功" HUD so the app takes
  // taps again. Answers whether the sign-in screen closed.
  bool signInThroughGate(std::size_t index = 1, const kit::Json& user = sampleUser(),
                         const std::string& loginName = "13800138000", const std::string& password = "secret");

  AppDelegate& appDelegate() const;
  // The window's root, which is the tab frame once launched.
  std::shared_ptr<ICTabBarController> tabs() const;
  std::shared_ptr<kit::Button> tabButton(std::size_t index) const;
  kit::testing::Driver& driver();
  // The innermost screen on show, as T (none when it is not one).
  template <class T>
  std::shared_ptr<T> topScreen() {
    return std::dynamic_pointer_cast<T>(driver().topViewController());
  }
  // What the server received, less the home tab's requests for the store data and its product pages.
  std::vector<server::RecordedRequest> requestsBeyondHomeTab() const;
  // The texts the HUD showed, oldest first (dismissals left out).
  std::vector<std::string> hudTexts() const;
  // The HUD's latest event, a dismissal included (there must be one).
  kit::ProgressHud::Event lastHud() const;
  // Settles the launch, then forgets what the home tab's first load showed and asked, so a test sees only
  // what its own steps cause.
  void forgetLaunch();

  kit::UserDefaults& defaults() const { return *kit::UserDefaults::standard(); }
  kit::CookieStore& cookies() const { return *kit::CookieStore::shared(); }
  kit::ScriptedPushClient& push() const { return *push_; }
  kit::ScriptedShareClient& share() const { return *share_; }
  kit::ScriptedWeChatClient& weChat() const { return *weChat_; }
  kit::ScriptedImagePickerClient& imagePicker() const { return *imagePicker_; }
  kit::ScriptedScannerClient& scanner() const { return *scanner_; }
  const std::filesystem::path& containerRoot() const { return root_; }
  // Every line written to the platform log during the test, oldest first (kept off the console).
  std::vector<std::string> logLines() const;

  // Runs on the new application before its launch is delivered (device facts such as the system version).
  std::function<void(kit::Application&)> beforeLaunch;

  server::LoopbackServer server;
  std::shared_ptr<kit::ManualClock> clock;
  std::shared_ptr<kit::RunLoop> loop;

 private:
  void startProcess();
  void endProcess();

  TempFolder temp_{"shop-app"};
  const std::filesystem::path root_ = temp_.path();
  std::shared_ptr<kit::ScriptedPushClient> push_;
  std::shared_ptr<kit::ScriptedShareClient> share_;
  std::shared_ptr<kit::ScriptedWeChatClient> weChat_;
  std::shared_ptr<kit::ScriptedImagePickerClient> imagePicker_;
  std::shared_ptr<kit::ScriptedScannerClient> scanner_;
  std::unique_ptr<AppProcess> process_;
  std::unique_ptr<kit::testing::Driver> driver_;
  std::shared_ptr<LogCapture> log_;
};

}  // namespace shop::testing
