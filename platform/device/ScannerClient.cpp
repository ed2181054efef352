#include "platform/device/ScannerClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedScannerClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<ScannerClient, ScriptedScannerClient>;
}  // namespace

std::shared_ptr<ScannerClient> ScannerClient::current() {
  return Installed::get();
}

void ScannerClient::setCurrent(std::shared_ptr<ScannerClient> client) {
  Installed::set(std::move(client));
}

}  // namespace kit
