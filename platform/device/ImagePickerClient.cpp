#include "platform/device/ImagePickerClient.h"

#include <algorithm>

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedImagePickerClient.h"

namespace kit {

namespace {
using Installed = ProcessWide<ImagePickerClient, ScriptedImagePickerClient>;
}  // namespace

std::shared_ptr<ImagePickerClient> ImagePickerClient::current() {
  return Installed::get();
}

void ImagePickerClient::setCurrent(std::shared_ptr<ImagePickerClient> client) {
  Installed::set(std::move(client));
}

Rect centredSquare(double width, double height) {
  const double side = std::min(width, height);
  return {(width - side) / 2, (height - side) / 2, side, side};
}

}  // namespace kit
