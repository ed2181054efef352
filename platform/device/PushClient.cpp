#include "platform/device/PushClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedPushClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<PushClient, ScriptedPushClient>;
}  // namespace

std::shared_ptr<PushClient> PushClient::current() {
  return Installed::get();
}

void PushClient::setCurrent(std::shared_ptr<PushClient> client) {
  Installed::set(std::move(client));
}

}  // namespace kit
