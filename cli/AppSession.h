#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/Settings.h"
#include "platform/ui/Geometry.h"

namespace kit {
class AppContainer;
class Application;
class Clock;
class DesktopPushClient;
class DesktopScannerClient;
class QueuedPrompter;
class Window;
namespace testing {
class Driver;
}
}  // namespace kit

namespace shop {
class AppProcess;
}

namespace shop::server::demo {
class DemoShop;
}

namespace shop::cli {

struct SessionOptions {
  // Real: time runs as on a phone. Manual: time moves only when told, so a script runs the same every time.
  enum class Time { Real, Manual };

  Time time = Time::Real;
  std::optional<std::string> serverUrl;             // none: the demo shop, started in this process
  std::optional<std::filesystem::path> dataFolder;  // none: the user's data folder (XDG)
  kit::Size screen{320, 568};
};

// The app on the simulated device, wired as a person uses it on the desktop: the demo shop (or another server),
// the app container in its folder, NetWorkHelper over libcurl, and the desktop stand-ins for push (a spool
// folder), sharing and WeChat (questions the front end answers). One per process at a time.
class AppSession {
 public:
  explicit AppSession(SessionOptions options);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // The addresses of the settings that still name the default demo server, moved to this one.
  static void pointAt(kit::Settings& settings, const std::string& serverUrl);

  // Creates the application, delivers its launch with the message waiting in the spool (if any) and settles.
  void launch();
  // Runs the main loop until nothing is queued and no request is in flight; false when it did not come to rest.
  bool settle();
  // Lets the time pass: the manual clock moves and fires what falls due; real time is waited out. Then settles.
  bool advance(double seconds);
  // Runs what is due now without waiting (between a person's commands, on real time); answers how many tasks and
  // timers ran.
  std::size_t pump();
  // Shows a push message through the client's door, as if it had just arrived.
  bool deliverPush(const std::string& payload);

  bool isManualTime() const { return options_.time == SessionOptions::Time::Manual; }
  const std::string& serverUrl() const { return serverUrl_; }
  kit::Application& application() const { return *application_; }
  const std::shared_ptr<kit::Window>& window() const;
  kit::testing::Driver& driver() const { return *driver_; }
  kit::QueuedPrompter& prompter() const { return *prompter_; }
  kit::DesktopScannerClient& scanner() const { return *scanner_; }
  const kit::AppContainer& container() const;

  // How long settling waits for the server, in real seconds.
  static constexpr double kSettleLimit = 30;
  // How long leaving waits for the app to come to rest, in real seconds.
  static constexpr double kLeaveLimit = 2;

 private:
  kit::Settings startServer();
  void installProcess(kit::Settings settings);

  SessionOptions options_;
  std::shared_ptr<kit::Clock> clock_;
  std::unique_ptr<server::demo::DemoShop> demoShop_;
  std::string serverUrl_;
  std::shared_ptr<kit::QueuedPrompter> prompter_;
  std::shared_ptr<kit::DesktopPushClient> push_;
  std::shared_ptr<kit::DesktopScannerClient> scanner_;
  std::unique_ptr<AppProcess> process_;
  kit::Application* application_ = nullptr;
  std::unique_ptr<kit::testing::Driver> driver_;
};

}  // namespace shop::cli
