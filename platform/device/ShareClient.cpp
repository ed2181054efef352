/*
 * ShareClient::current and setCurrent only forward to one process-wide slot for ShareClient, built
 * with ScriptedShareClient as its second type.
 */
#include "platform/device/ShareClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedShareClient.h"

namespace kit {

namespace {
using InstalledShare = ProcessWide<ShareClient, ScriptedShareClient>;
}  // namespace

std::shared_ptr<ShareClient> ShareClient::current() {
  return InstalledShare::get();
}

void ShareClient::setCurrent(std::shared_ptr<ShareClient> client) {
  InstalledShare::set(std::move(client));
}

}  // namespace kit
