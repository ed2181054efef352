#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/device/DeviceClients.h"
#include "platform/device/Settings.h"
#include "platform/ui/Geometry.h"

namespace kit {
class AppContainer;
class Application;
class Clock;
class CurlHttpClient;
class RunLoop;
}  // namespace kit

namespace shop {

// The process-wide objects the app runs on, installed in order and removed in reverse when this ends: the clock,
// the screen, the settings, the main loop, the app container with its user defaults, a fresh cookie store, one
// HTTP client for NetWorkHelper, remote images and web views, the device clients, no HUD, alert or animation left
// from before, and the application once created. One at a time in a process.
class AppProcess {
 public:
  struct Options {
    std::shared_ptr<kit::Clock> clock;
    kit::Settings settings;
    kit::Size screen{320, 568};
    std::shared_ptr<kit::AppContainer> container;
    std::optional<double> networkTimeout;  // none: the client's own (15 s)
    // Made once the container and the HTTP client are in place, which the desktop stand-ins need.
    std::function<kit::DeviceClients(const AppProcess&)> clients;
  };

  explicit AppProcess(Options options);
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Creates the application with the app's delegate; its launch is the caller's to deliver.
  kit::Application& createApplication();

  const std::shared_ptr<kit::RunLoop>& loop() const { return loop_; }
  const std::shared_ptr<kit::AppContainer>& container() const { return container_; }
  const std::shared_ptr<kit::CurlHttpClient>& httpClient() const { return client_; }

 private:
  void installDevice(const Options& options);
  void installStorage(const Options& options);
  void installNetwork(const Options& options);
  void installClients(const Options& options);
  void installScreenState();

  // Installs through a type's process-wide setter; the removal installs none.
  template <class Interface>
  void install(void (*set)(std::shared_ptr<Interface>), std::type_identity_t<std::shared_ptr<Interface>> instance) {
    set(std::move(instance));
    removals_.push_back([set] { set(nullptr); });
  }

  std::shared_ptr<kit::RunLoop> loop_;
  std::shared_ptr<kit::AppContainer> container_;
  std::shared_ptr<kit::CurlHttpClient> client_;
  std::shared_ptr<kit::Application> application_;
  std::vector<std::function<void()>> removals_;  // in the order of installation
};

}  // namespace shop
