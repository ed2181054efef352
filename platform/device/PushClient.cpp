/*
 * Holds the process-wide push client: current returns the installed one, or a ScriptedPushClient
 * made on first use, and setCurrent replaces it.
 */
#include "platform/device/PushClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedPushClient.h"

namespace kit {

namespace {
using InstalledPush = ProcessWide<PushClient, ScriptedPushClient>;
}  // namespace

std::shared_ptr<PushClient> PushClient::current() {
  return InstalledPush::get();
}

void PushClient::setCurrent(std::shared_ptr<PushClient> client) {
  InstalledPush::set(std::move(client));
}

}  // namespace kit
