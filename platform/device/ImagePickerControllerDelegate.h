#pragma once

#include "platform/device/ImagePickerClient.h"

namespace kit {

class ImagePickerController;

// What the image picker tells the screen that opened it; the screen dismisses it.
class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;

  virtual void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                   const ImagePickerClient::Picked& info) = 0;
  virtual void imagePickerControllerDidCancel(ImagePickerController& picker) = 0;
};

}  // namespace kit
