#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/device/FetchCompletionProbe.h"

namespace kit {

class Application;
class RunLoop;

// The phone's side of the application: posts the device's events to the main loop and delivers them to the
// delegate there, in the order the phone does, keeping the application's state in step. Callable from any thread.
class DeviceHub {
 public:
  explicit DeviceHub(Application& application) : application_(application) {}
  DeviceHub(const DeviceHub&) = delete;
  DeviceHub& operator=(const DeviceHub&) = delete;

  // didFinishLaunching with the options, then didBecomeActive.
  void launch(Json options = Json::object());
  // willResignActive when active.
  void resignActive();
  // willResignActive when active, then didEnterBackground: the person pressed home or went to another app.
  void enterBackground();
  // willEnterForeground when in the background, then didBecomeActive: the person came back by hand.
  void enterForeground();
  // Another app handed a URL over: willEnterForeground when in the background, the URL, then didBecomeActive.
  void openUrl(std::string url);
  void openUrl(std::string url, std::string sourceApplication, Json annotation = nullptr);

  void registerDeviceToken(Bytes token);
  void failToRegister(std::string error);
  void remoteNotification(Json userInfo);
  // The notification with a fetch completion, and a background fetch; the probe tells how often it ran.
  std::shared_ptr<const FetchCompletionProbe> silentNotification(Json userInfo);
  std::shared_ptr<const FetchCompletionProbe> backgroundFetch();

  // willTerminate, then the main loop stops.
  void terminate();

 private:
  template <typename Event>
  void post(Event event);

  static void resign(Application& application);
  static void moveToBackground(Application& application);
  static void moveToForeground(Application& application);
  static void activate(Application& application);

  Application& application_;
};

}  // namespace kit
