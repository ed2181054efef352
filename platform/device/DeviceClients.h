#pragma once

#include <memory>

#include "platform/device/ImagePickerClient.h"
#include "platform/device/PushClient.h"
#include "platform/device/ScannerClient.h"
#include "platform/device/ShareClient.h"
#include "platform/device/WeChatClient.h"

namespace kit {

// The outside clients a process talks to on the device: scripted fakes in tests, the desktop stand-ins for a
// person. One left empty is the platform's scripted one, made on first use.
struct DeviceClients {
  std::shared_ptr<PushClient> push;
  std::shared_ptr<ShareClient> share;
  std::shared_ptr<WeChatClient> weChat;
  std::shared_ptr<ImagePickerClient> imagePicker;
  std::shared_ptr<ScannerClient> scanner;
};

}  // namespace kit
