/*
 * Plays the push service in memory. start stores the app id and listener, then reports the client
 * registration and the Started state. Messages come in through the push doors. Client payloads
 * stay in a map until they are fetched and then settled. Notifications go through the
 * Application's hub instead. Every listener call is posted to the main run loop and skipped once
 * the listener has gone. One counter numbers both sent messages and pushed payloads.
 */
#include "platform/device/ScriptedPushClient.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"

namespace kit {

namespace {
std::string onOff(bool on) {
  return on ? "on" : "off";
}

// Separates items with ", " and leaves nothing trailing: {"a", "b"} gives "a, b", and an empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}
}  // namespace

template <typename Call>
void ScriptedPushClient::tellListener(Call call) {
  // The weak listener is copied when the call is posted, so the call reaches the listener set at
  // that time, and only if it is still alive.
  RunLoop::main()->post([listener = listener_, call = std::move(call)] {
    if (auto alive = listener.lock()) call(*alive);
  });
}

bool ScriptedPushClient::start(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                               std::weak_ptr<PushClientListener> listener) {
  calls_.add("start(" + CallLog::masked(appId) + ", " + CallLog::masked(appKey) + ", " + CallLog::masked(appSecret) +
             ")");
  appId_ = appId;
  listener_ = std::move(listener);
  started_ = true;
  // Both reports are posted in this order and run on a later turn, after start has returned true.
  tellListener([id = assignedClientId_](PushClientListener& l) { l.clientRegistered(id); });
  tellListener([](PushClientListener& l) { l.stateChanged(PushClientState::Started); });
  return true;
}

void ScriptedPushClient::setBackgroundRunning(bool on) {
  calls_.add("setBackgroundRunning(" + onOff(on) + ")");
}

void ScriptedPushClient::setLocationService(bool on, bool userVerification) {
  calls_.add("setLocationService(" + onOff(on) + ", verification " + onOff(userVerification) + ")");
}

void ScriptedPushClient::registerDeviceToken(const std::string& deviceToken) {
  calls_.add("registerDeviceToken(" + deviceToken + ")");
  deviceToken_ = deviceToken;
}

bool ScriptedPushClient::setTags(const std::vector<std::string>& tags) {
  calls_.add("setTags(" + joined(tags) + ")");
  tags_ = tags;
  return true;
}

void ScriptedPushClient::setPushModeOff(bool off) {
  calls_.add(std::string("setPushModeOff(") + (off ? "true" : "false") + ")");
  pushModeOff_ = off;
  tellListener([off](PushClientListener& l) { l.pushModeSet(off); });
}

void ScriptedPushClient::enterBackground() {
  calls_.add("enterBackground()");
}

void ScriptedPushClient::resume() {
  calls_.add("resume()");
}

// Marks the entry fetched so settlePayload can drop it. The entry stays, so a repeated fetch gets
// the same bytes.
std::optional<Bytes> ScriptedPushClient::payload(const std::string& payloadId) {
  auto found = payloads_.find(payloadId);
  if (found == payloads_.end()) return std::nullopt;
  auto& held = found->second;
  held.fetched = true;
  return Bytes(held.text.begin(), held.text.end());
}

// Matches on text, not on id, and only among fetched entries. Only the first match is erased, and
// ids compare as text, so "payload-10" sorts before "payload-2".
void ScriptedPushClient::settlePayload(const std::string& payload, PayloadFate /*fate*/) {
  const auto settled = std::find_if(payloads_.begin(), payloads_.end(), [&](const auto& entry) {
    return entry.second.fetched && entry.second.text == payload;
  });
  if (settled != payloads_.end()) payloads_.erase(settled);
}

bool ScriptedPushClient::keepsPayload(const std::string& /*payload*/) const {
  return false;
}

std::string ScriptedPushClient::sendMessage(const Bytes& body) {
  calls_.add("sendMessage(" + std::to_string(body.size()) + " bytes)");
  // Before start the call is still logged, but it returns an empty id and tells nobody.
  if (!started_) return {};
  // The counter is shared with pushClientPayload: after one pushed payload, the first send returns
  // "message-2".
  auto messageId = "message-" + std::to_string(++sequence_);
  tellListener([messageId](PushClientListener& l) { l.messageSent(messageId, 0); });
  return messageId;
}

bool ScriptedPushClient::pushClientPayload(const std::string& payload) {
  if (!started_ || pushModeOff_) return false;
  // One number forms all three ids: the third pushed item yields payload-3, task-3 and message-3.
  const auto number = std::to_string(++sequence_);
  const auto payloadId = "payload-" + number;
  // Brace initialisation leaves fetched false, so the entry cannot be settled before the app
  // fetches it.
  payloads_[payloadId] = {payload};
  tellListener([payloadId, number, appId = appId_](PushClientListener& l) {
    l.payloadArrived(payloadId, "task-" + number, "message-" + number, appId);
  });
  return true;
}

bool ScriptedPushClient::pushRemoteNotification(const std::string& payload) {
  auto application = Application::shared();
  // Notifications bypass the client's own channel, so they need no started client, only push mode
  // on and an application.
  if (pushModeOff_ || !application) return false;
  application->hub().remoteNotification(notification(payload, false));
  return true;
}

std::shared_ptr<const FetchCompletionProbe> ScriptedPushClient::pushSilentNotification(const std::string& payload) {
  auto application = Application::shared();
  if (pushModeOff_ || !application) return nullptr;
  return application->hub().silentNotification(notification(payload, true));
}

Json ScriptedPushClient::launchOptions(const std::string& payload) {
  return Json{{Application::kRemoteNotificationLaunchOption, notification(payload, false)}};
}

Json ScriptedPushClient::notification(const std::string& payload, bool silent) {
  // A silent notification carries content-available 1 and no sound; a visible one carries only the
  // default sound.
  Json aps = silent ? Json{{"content-available", 1}} : Json{{"sound", "default"}};
  return Json{{"aps", std::move(aps)}, {"payload", payload}};
}

}  // namespace kit
