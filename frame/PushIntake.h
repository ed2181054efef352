#pragma once

#include <string>

#include "frame/RetrySpacing.h"
#include "platform/core/Json.h"
#include "platform/device/ApplicationDelegate.h"

namespace shop {

class AppDelegate;

// The four doors through which push messages reach the app. Each turns its payload, a JSON object with "title",
// "content", "date" and "url", into a record appended to "GTMessage.plist" unless an equal one is there; the
// doors that open while the app runs then ask the screen on top of the messages tab to refresh. A message the
// store did not take (it cannot be read, the disk is full, no descriptor is free, the store is at its size budget)
// is left with the push client, which hands it over again when it keeps it (the desktop spool does); while the store
// keeps refusing, a kept message waits without a try, the tries spaced out. Each cause is logged once, and a message
// no one keeps is logged as lost. Main thread only.
class PushIntake {
 public:
  static constexpr char kFormatError[] = "推送消息格式错误,获取失败,请联系客服";

  explicit PushIntake(AppDelegate& appDelegate) : appDelegate_(appDelegate) {}

  // The remote notification the app was launched from: stored, no screen asked (the tab reads the store itself).
  void storeLaunchNotification(const kit::Json& notification);
  void receiveRemoteNotification(const kit::Json& userInfo);
  // Reports new data to the completion once, whatever became of the message.
  void receiveSilentNotification(const kit::Json& userInfo, const kit::FetchCompletion& completion);
  // The push client announced a payload; its bytes are fetched by id.
  void receivePayload(const std::string& payloadId);

 private:
  enum class Refresh { No, Yes };

  void takeNotificationPayload(const kit::Json& payload, Refresh refresh);
  void takePayload(const std::string& payload, Refresh refresh);
  void leaveForLater(const std::string& payload, const std::string& cause);
  void refreshMessagesTab() const;

  AppDelegate& appDelegate_;
  RetrySpacing storeTries_;
};

}  // namespace shop
