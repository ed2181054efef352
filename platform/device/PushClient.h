#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/device/PushClientListener.h"

namespace kit {

// What the app made of a payload it was handed: taken (kept, or refused for good), or not kept for now (its store
// cannot take it) and wanted again later.
enum class PayloadFate { Taken, Later };

// The push-notification service client. Listener callbacks come on the main loop.
class PushClient {
 public:
  virtual ~PushClient() = default;

  // The process's client; a scripted one until the shop program or a test installs another.
  static std::shared_ptr<PushClient> current();
  static void setCurrent(std::shared_ptr<PushClient> client);

  // Starts (or starts again) with the service's credentials; false when it could not start.
  virtual bool start(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                     std::weak_ptr<PushClientListener> listener) = 0;
  virtual void setBackgroundRunning(bool on) = 0;
  virtual void setLocationService(bool on, bool userVerification) = 0;
  virtual void registerDeviceToken(const std::string& deviceToken) = 0;
  // The id the service gave this installation; empty until it registered.
  virtual std::string clientId() const = 0;
  // Tags set before the start are kept for it.
  virtual bool setTags(const std::vector<std::string>& tags) = 0;
  // While off, the service sends this installation nothing.
  virtual void setPushModeOff(bool off) = 0;
  virtual void enterBackground() = 0;
  virtual void resume() = 0;
  // The bytes of an announced payload; none for an unknown id.
  virtual std::optional<Bytes> payload(const std::string& payloadId) = 0;
  // The app's word on a payload it was handed, whichever door it came through. The service forgets a message once
  // it is handed over; a client that holds its messages (the desktop spool) keeps one until it is taken.
  virtual void settlePayload(const std::string& payload, PayloadFate fate) = 0;
  // Whether a payload handed over and not settled yet is kept for the app to want later, and handed over again then;
  // one that is not is gone once the app lets it go.
  virtual bool keepsPayload(const std::string& payload) const = 0;
  // Sends a message up to the service; the id of the message, empty when it was refused.
  virtual std::string sendMessage(const Bytes& body) = 0;
};

}  // namespace kit
