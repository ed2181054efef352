/*
 * All four entry points funnel into takePayload, which turns the payload into a record, saves it
 * and then tells the push client whether the message was taken or is to be handed over later.
 * storeTries_ spaces out new tries while the store keeps refusing, and it remembers which refusal
 * causes have already been logged. Only the launch path skips refreshing the messages tab.
 */
#include "frame/PushIntake.h"

#include <ctime>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "frame/PushPayload.h"
#include "frame/RefreshesData.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/OpenStepText.h"
#include "platform/device/PushClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Window.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"

namespace shop {

namespace {

// Returns null for a non-object or a missing key, so callers can chain lookups without checking
// types.
const kit::Json* memberOf(const kit::Json& dictionary, const char* key) {
  if (!dictionary.is_object()) return nullptr;
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &*found;
}

// A date as the phone printed it.
std::string dateDescription(std::int64_t unixSeconds) {
  const std::time_t time = unixSeconds;
  std::tm utc{};
  // gmtime_r gives UTC, so the offset is always +0000; 0 seconds prints "1970-01-01 00:00:00
  // +0000".
  gmtime_r(&time, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
  return text;
}

void showFormatError() {
  kit::ProgressHud::shared().showError(PushIntake::kFormatError);
}

}  // namespace

void PushIntake::storeLaunchNotification(const kit::Json& notification) {
  const kit::Json* payload = memberOf(notification, "payload");
  // The same text is logged on both sides of the date, and "(null)" stands in when there is no
  // payload.
  const std::string text = payload ? kit::openstep::description(*payload) : "(null)";
  kit::Log::info(text + ",[APN]" + dateDescription(kit::Clock::current()->unixSeconds()) + "," + text);
  if (payload) takeNotificationPayload(*payload, Refresh::No);
}

void PushIntake::receiveRemoteNotification(const kit::Json& userInfo) {
  if (const kit::Json* payload = memberOf(userInfo, "payload")) takeNotificationPayload(*payload, Refresh::Yes);
}

void PushIntake::receiveSilentNotification(const kit::Json& userInfo, const kit::FetchCompletion& completion) {
  const kit::Json* aps = memberOf(userInfo, "aps");
  const kit::Json* payload = memberOf(userInfo, "payload");
  // The value of content-available is not checked, only that the key is present. The completion
  // runs even when nothing was stored.
  if (aps && memberOf(*aps, "content-available") && payload) takeNotificationPayload(*payload, Refresh::Yes);
  completion(kit::FetchResult::NewData);
}

void PushIntake::receivePayload(const std::string& payloadId) {
  // The id is recorded before the fetch; when the client has no bytes for it, nothing else
  // happens.
  appDelegate_.setPayloadId(payloadId);
  const auto bytes = kit::PushClient::current()->payload(payloadId);
  if (!bytes) return;
  takePayload(std::string(bytes->begin(), bytes->end()), Refresh::Yes);
}

void PushIntake::takeNotificationPayload(const kit::Json& payload, Refresh refresh) {
  // A non-string payload is never handed to the push client, so it is not settled either way.
  if (!payload.is_string()) {
    showFormatError();
    return;
  }
  takePayload(payload.get<std::string>(), refresh);
}

void PushIntake::takePayload(const std::string& payload, Refresh refresh) {
  auto& client = *kit::PushClient::current();
  // While tries are spaced out, a payload the client keeps waits untried. A payload the client
  // does not keep is tried anyway, since deferring it would lose it.
  if (!storeTries_.mayTry() && client.keepsPayload(payload)) {
    client.settlePayload(payload, kit::PayloadFate::Later);
    return;
  }
  const auto record = PushPayload::record(payload);
  if (!record) {
    showFormatError();
    // An unreadable payload is settled as taken so the client does not hand it over again.
    client.settlePayload(payload, kit::PayloadFate::Taken);
    return;
  }
  const auto saved = ICDataHelper::DataSaveDictWith(*record, local_store::kMessageFile);
  using Outcome = ICDataHelper::Saved::Outcome;
  // A failed write that was not refused is deferred rather than dropped.
  if (saved.outcome == Outcome::NotWritten && !saved.write.isRefused()) {
    leaveForLater(payload, saved.write.reason());
    return;
  }
  if (saved.outcome == Outcome::NotWritten) {
    // A refused write is logged and the message is settled as taken without being stored.
    kit::Log::warning(std::string("push: a message was not stored in ") + local_store::kMessageFile + ": " +
                      saved.write.reason());
  } else {
    // Only a written record counts as a success for the retry spacing.
    storeTries_.took();
  }
  client.settlePayload(payload, kit::PayloadFate::Taken);
  if (refresh == Refresh::Yes) refreshMessagesTab();
}

void PushIntake::leaveForLater(const std::string& payload, const std::string& cause) {
  auto& client = *kit::PushClient::current();
  // refused returns true only the first time this cause is seen, which keeps the warning to one
  // per cause.
  const bool firstOfCause = storeTries_.refused(cause);
  const std::string notWritten = std::string("push: ") + local_store::kMessageFile + " was not written (" + cause + ")";
  if (!client.keepsPayload(payload)) {
    // A lost message is logged every time, with no once-per-cause limit.
    kit::Log::error(notWritten + ", and the push client keeps no copy of the message: it is lost");
  } else if (firstOfCause) {
    kit::Log::warning(notWritten + "; the message is left with the push client for another try");
  }
  client.settlePayload(payload, kit::PayloadFate::Later);
}

void PushIntake::refreshMessagesTab() const {
  const auto& window = appDelegate_.window();
  const auto tabs = window ? std::dynamic_pointer_cast<ICTabBarController>(window->rootViewController()) : nullptr;
  if (!tabs || tabs->viewControllers().empty()) return;
  // The messages tab is taken to be the last view controller. Any missing link in the chain, or a
  // top screen without RefreshesData, ends the refresh silently.
  const auto messages = std::dynamic_pointer_cast<kit::NavigationController>(tabs->viewControllers().back());
  if (!messages) return;
  if (const auto top = std::dynamic_pointer_cast<RefreshesData>(messages->topViewController())) top->refreshData();
}

}  // namespace shop
