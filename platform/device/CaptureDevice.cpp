/*
 * Takes the current scanner client and wraps it as the default video device, or gives none when
 * that client has no camera.
 */
#include "platform/device/CaptureDevice.h"

namespace kit {

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice() {
  auto client = ScannerClient::current();
  if (!client->hasCamera()) return nullptr;
  return std::make_shared<CaptureDevice>(std::move(client));
}

}  // namespace kit
