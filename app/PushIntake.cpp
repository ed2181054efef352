/*
 * Receives push deliveries for the app: only a payload id reaches the delegate, and a silent
 * notification always answers NewData to its completion.
 */
#include "app/PushIntake.h"

#include "app/AppDelegate.h"

namespace shop {

void PushIntake::storeLaunchNotification(const kit::Json&) {}

void PushIntake::receiveRemoteNotification(const kit::Json&) {}

void PushIntake::receiveSilentNotification(const kit::Json&, const kit::FetchCompletion& completion) {
  completion(kit::FetchResult::NewData);
}

void PushIntake::receivePayload(const std::string& payloadId) {
  appDelegate_.setPayloadId(payloadId);
}

}  // namespace shop
