#pragma once

#include <memory>

#include "platform/device/ScannerClient.h"

namespace kit {

// A camera of the device, reached through the scanner client that was current when it was taken.
class CaptureDevice {
 public:
  explicit CaptureDevice(std::shared_ptr<ScannerClient> client) : client_(std::move(client)) {}

  // The camera that takes video by default; none on a device without one.
  static std::shared_ptr<CaptureDevice> defaultVideoDevice();

  const std::shared_ptr<ScannerClient>& client() const { return client_; }

 private:
  std::shared_ptr<ScannerClient> client_;
};

// What a capture session reads from a device.
struct CaptureDeviceInput {
  std::shared_ptr<CaptureDevice> device;
};

}  // namespace kit
