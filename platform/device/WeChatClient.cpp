#include "platform/device/WeChatClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedWeChatClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<WeChatClient, ScriptedWeChatClient>;
}  // namespace

std::shared_ptr<WeChatClient> WeChatClient::current() {
  return Installed::get();
}

void WeChatClient::setCurrent(std::shared_ptr<WeChatClient> client) {
  Installed::set(std::move(client));
}

}  // namespace kit
