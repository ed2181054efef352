#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/FetchCompletionProbe.h"
#include "platform/device/PushClient.h"

namespace kit {

// A push client that keeps everything in memory: it records the calls that start, set or send (credentials
// masked), but not the fetches of a payload, which the desktop spool repeats at every look while a message waits,
// and delivers the messages a test (or the desktop spool) pushes, through one door each, as the service and the
// phone would. Main loop only.
class ScriptedPushClient : public PushClient {
 public:
  explicit ScriptedPushClient(std::string clientId = "scripted-push-client") : assignedClientId_(std::move(clientId)) {}

  bool start(const std::string& appId, const std::string& appKey, const std::string& appSecret,
             std::weak_ptr<PushClientListener> listener) override;
  void setBackgroundRunning(bool on) override;
  void setLocationService(bool on, bool userVerification) override;
  void registerDeviceToken(const std::string& deviceToken) override;
  std::string clientId() const override { return started_ ? assignedClientId_ : std::string(); }
  bool setTags(const std::vector<std::string>& tags) override;
  void setPushModeOff(bool off) override;
  void enterBackground() override;
  void resume() override;
  // Answers for an id until the app settles the payload.
  std::optional<Bytes> payload(const std::string& payloadId) override;
  // Forgets the bytes of the fetched payload, whatever the fate, as the service does: the desktop spool hands a
  // message wanted later over again under a new id.
  void settlePayload(const std::string& payload, PayloadFate fate) override;
  // Keeps nothing: the service hands a message over once.
  bool keepsPayload(const std::string& payload) const override;
  std::string sendMessage(const Bytes& body) override;

  const std::vector<std::string>& calls() const { return calls_.calls(); }
  bool isStarted() const { return started_; }
  bool isPushModeOff() const { return pushModeOff_; }
  const std::vector<std::string>& tags() const { return tags_; }
  const std::string& deviceToken() const { return deviceToken_; }

  // The doors a message comes through. Each answers whether it was delivered: nothing is while push mode is
  // off, and the client's own channel needs a started client.
  bool pushClientPayload(const std::string& payload);
  bool pushRemoteNotification(const std::string& payload);
  // The silent notification's fetch completion, or none when it was not delivered.
  std::shared_ptr<const FetchCompletionProbe> pushSilentNotification(const std::string& payload);
  // Launch options as the phone gives them when the person opens the app from a notification.
  static Json launchOptions(const std::string& payload);
  static Json notification(const std::string& payload, bool silent);

 private:
  struct HeldPayload {
    std::string text;
    bool fetched = false;  // only a fetched one is settled: one announced later may hold the same text
  };

  template <typename Call>
  void tellListener(Call call);

  CallLog calls_;
  std::string assignedClientId_;
  std::weak_ptr<PushClientListener> listener_;
  std::string appId_;
  bool started_ = false;
  bool pushModeOff_ = false;
  std::vector<std::string> tags_;
  std::string deviceToken_;
  std::map<std::string, HeldPayload> payloads_;
  int sequence_ = 0;
};

}  // namespace kit
