/*
 * Both static accessors share one ProcessWide slot for the scanner client, filled with a
 * ScriptedScannerClient until setCurrent installs another.
 */
#include "platform/device/ScannerClient.h"

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedScannerClient.h"

namespace kit {

namespace {
using InstalledScanner = ProcessWide<ScannerClient, ScriptedScannerClient>;
}  // namespace

std::shared_ptr<ScannerClient> ScannerClient::current() {
  return InstalledScanner::get();
}

// Replaces the client that later calls to current return.
void ScannerClient::setCurrent(std::shared_ptr<ScannerClient> client) {
  InstalledScanner::set(std::move(client));
}

}  // namespace kit
