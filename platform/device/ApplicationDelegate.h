#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"

namespace kit {

// What a background fetch (or a silent notification) reports when it is done.
enum class FetchResult { NewData, NoData, Failed };
using FetchCompletion = std::function<void(FetchResult)>;

// The application's delegate: the device hub calls these on the main loop, in the phone's order.
// Every operation is optional, as on the phone; the defaults do what the phone does for a delegate without it.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  virtual bool didFinishLaunching(const Json& options);
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didBecomeActive() {}
  virtual void willTerminate() {}
  virtual void performFetch(FetchCompletion completion);

  virtual bool handleOpenUrl(const std::string& url);
  // The newer form; without it the phone falls back to handleOpenUrl.
  virtual bool openUrl(const std::string& url, const std::string& sourceApplication, const Json& annotation);

  virtual void didRegisterForRemoteNotifications(const Bytes& /*deviceToken*/) {}
  virtual void didFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
  virtual void didReceiveRemoteNotification(const Json& /*userInfo*/) {}
  // A notification that may fetch in the background; without it the phone delivers the plain form.
  virtual void didReceiveRemoteNotification(const Json& userInfo, FetchCompletion completion);
};

}  // namespace kit
