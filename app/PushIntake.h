#pragma once

#include <string>

#include "platform/core/Json.h"
#include "platform/device/ApplicationDelegate.h"

namespace shop {

class AppDelegate;

// The doors through which push messages reach the app. A stand-in until the intake itself is written: it takes
// every door and stores nothing.
class PushIntake {
 public:
  explicit PushIntake(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  // The remote notification the app was launched from.
  void storeLaunchNotification(const kit::Json& notification);
  void receiveRemoteNotification(const kit::Json& userInfo);
  void receiveSilentNotification(const kit::Json& userInfo, const kit::FetchCompletion& completion);
  // The push client announced a payload.
  void receivePayload(const std::string& payloadId);

 private:
  AppDelegate& appDelegate_;
};

}  // namespace shop
