/*
 * WeChatClient::current and setCurrent only forward to one process-wide slot for WeChatClient,
 * built with ScriptedWeChatClient as its second type.
 */
#include "platform/device/WeChatClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedWeChatClient.h"

namespace kit {

namespace {
using InstalledWeChat = ProcessWide<WeChatClient, ScriptedWeChatClient>;
}  // namespace

std::shared_ptr<WeChatClient> WeChatClient::current() {
  return InstalledWeChat::get();
}

void WeChatClient::setCurrent(std::shared_ptr<WeChatClient> client) {
  InstalledWeChat::set(std::move(client));
}

}  // namespace kit
