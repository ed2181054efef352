#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/device/ApplicationDelegate.h"
#include "platform/device/DeviceHub.h"
#include "platform/device/NotificationSettings.h"

namespace kit {

class HttpClient;
class Window;

// The process's application object: its delegate, key window, status bar, icon badge, the URLs it opened,
// its notification registration, its state, and the device facts the app reads (settable for tests).
// Used on the main thread; its events come through hub().
class Application : public std::enable_shared_from_this<Application> {
 public:
  enum class State { Active, Inactive, Background };
  enum class StatusBarStyle { Dark, Light };
  enum class InterfaceIdiom { Phone, Pad };
  using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

  // The launch option that holds the remote notification the person opened the app from.
  static constexpr const char* kRemoteNotificationLaunchOption = "remoteNotification";

  // Makes the process's application (replacing any earlier one) with the delegate.
  static std::shared_ptr<Application> create(std::shared_ptr<ApplicationDelegate> delegate);
  // The process's application; empty until create().
  static std::shared_ptr<Application> shared();
  static void setShared(std::shared_ptr<Application> application);

  // Creates the application with the factory's delegate, delivers launch with the options and runs the main
  // loop until the hub terminates the application. Returns the loop's result.
  static int main(int argc, char** argv, const DelegateFactory& delegateFactory, Json launchOptions = Json::object());

  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
  DeviceHub& hub() { return hub_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  State state() const { return state_; }

  const std::shared_ptr<Window>& keyWindow() const { return keyWindow_; }
  void setKeyWindow(std::shared_ptr<Window> window) { keyWindow_ = std::move(window); }

  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }

  long iconBadgeNumber() const { return iconBadgeNumber_; }
  void setIconBadgeNumber(long number) { iconBadgeNumber_ = number; }

  bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }
  // Shows the indicator while the client has requests running.
  void followNetworkActivity(HttpClient& client);

  // Hands the address to the outside app that opens it (recorded). An address that does not parse, or has no
  // scheme, opens nothing and answers false.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Told of each address opened, so a desktop front end can show it.
  void setUrlOpenedObserver(std::function<void(const std::string&)> observer) { urlOpened_ = std::move(observer); }

  // Remote notifications: from system version 8 on, registerForRemoteNotifications and the settings; before it,
  // registration with the types.
  void registerForRemoteNotifications() { registeredForRemoteNotifications_ = true; }
  void registerForRemoteNotificationTypes(NotificationTypes types);
  void registerUserNotificationSettings(NotificationSettings settings) { requestedSettings_ = std::move(settings); }
  bool isRegisteredForRemoteNotifications() const { return registeredForRemoteNotifications_; }
  const std::optional<NotificationSettings>& requestedUserNotificationSettings() const { return requestedSettings_; }
  // What was asked for, cut down to what the person allowed.
  NotificationSettings currentUserNotificationSettings() const;
  NotificationTypes enabledRemoteNotificationTypes() const;
  // What the person allows in the system settings (everything unless a test says otherwise).
  void setUserAllowedNotificationTypes(NotificationTypes types) { userAllowedTypes_ = types; }

  // Device facts.
  const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
  const std::string& deviceModel() const { return deviceModel_; }
  void setDeviceModel(std::string model) { deviceModel_ = std::move(model); }
  InterfaceIdiom interfaceIdiom() const { return interfaceIdiom_; }
  void setInterfaceIdiom(InterfaceIdiom idiom) { interfaceIdiom_ = idiom; }
  const std::string& bundleShortVersion() const { return bundleShortVersion_; }
  void setBundleShortVersion(std::string version) { bundleShortVersion_ = std::move(version); }
  // The device's time zone, kept by the process's clock.
  std::string timeZone() const;
  void setTimeZone(std::string zone);

 private:
  friend class DeviceHub;
  struct Token {};

 public:
  Application(Token, std::shared_ptr<ApplicationDelegate> delegate);

 private:
  void setState(State state) { state_ = state; }

  std::shared_ptr<ApplicationDelegate> delegate_;
  DeviceHub hub_{*this};
  std::vector<std::string> arguments_;
  State state_ = State::Inactive;
  std::shared_ptr<Window> keyWindow_;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Dark;
  long iconBadgeNumber_ = 0;
  bool networkActivityIndicatorVisible_ = false;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> urlOpened_;
  bool registeredForRemoteNotifications_ = false;
  std::optional<NotificationTypes> registeredTypes_;
  std::optional<NotificationSettings> requestedSettings_;
  NotificationTypes userAllowedTypes_{true, true, true};
  std::string systemVersion_ = "8.1";
  std::string deviceModel_ = "phone";
  InterfaceIdiom interfaceIdiom_ = InterfaceIdiom::Phone;
  std::string bundleShortVersion_ = "1.0";
};

}  // namespace kit
