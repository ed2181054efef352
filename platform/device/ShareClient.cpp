#include "platform/device/ShareClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedShareClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<ShareClient, ScriptedShareClient>;
}  // namespace

std::shared_ptr<ShareClient> ShareClient::current() {
  return Installed::get();
}

void ShareClient::setCurrent(std::shared_ptr<ShareClient> client) {
  Installed::set(std::move(client));
}

}  // namespace kit
