/*
 * Holds the process-wide image picker client, a ScriptedImagePickerClient made on first use unless
 * another was installed. It also gives two helpers: a log description of a picked item and the
 * default centred square crop.
 */
#include "platform/device/ImagePickerClient.h"

#include <algorithm>

#include "platform/core/ProcessWide.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/image/Image.h"

namespace kit {

namespace {
using InstalledPicker = ProcessWide<ImagePickerClient, ScriptedImagePickerClient>;
}  // namespace

std::shared_ptr<ImagePickerClient> ImagePickerClient::current() {
  return InstalledPicker::get();
}

void ImagePickerClient::setCurrent(std::shared_ptr<ImagePickerClient> client) {
  InstalledPicker::set(std::move(client));
}

std::string describe(const ImagePickerClient::Picked& picked) {
  std::string text = "{mediaType = " + picked.mediaType;
  // The size and the URL are added only when present, so a Picked with neither gives "{mediaType =
  // public.image}".
  if (picked.original) {
    text +=
        "; original = " + std::to_string(picked.original->width()) + " x " + std::to_string(picked.original->height());
  }
  if (!picked.mediaUrl.empty()) text += "; mediaUrl = " + picked.mediaUrl;
  return text + "}";
}

Rect centredSquare(double width, double height) {
  // For 400 by 300 the side is 300, and the square is {50, 0, 300, 300}.
  const double side = std::min(width, height);
  return {(width - side) / 2, (height - side) / 2, side, side};
}

}  // namespace kit
