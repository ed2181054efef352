#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/device/ImagePickerControllerDelegate.h"

namespace kit {
class Image;
class ImagePickerController;
class PopoverController;
class ViewController;
}  // namespace kit

namespace shop {

// Takes a photo with the camera or picks one from the library through the platform's picker, with its square
// crop step, and hands back the crop at 320 x 320 together with the whole photo. One instance for the process,
// reusing one picker; a new request replaces the callbacks of one still open. Main thread only.
class ICMediaPhotoHelper : public kit::ImagePickerControllerDelegate,
                           public std::enable_shared_from_this<ICMediaPhotoHelper> {
 public:
  static constexpr int kSourceLibrary = 1;
  static constexpr int kSourceCamera = 2;
  static constexpr int kSide = 320;

  struct Error {
    std::string domain;
    int code = 0;
    kit::Json userInfo;  // {"error_msg": ...}
  };
  using SuccessFn = std::function<void(std::shared_ptr<kit::Image> image, std::shared_ptr<kit::Image> original)>;
  using FailedFn = std::function<void(const Error& error)>;

  static ICMediaPhotoHelper& shareInstance();

  // Source 1 the photo library, 2 the camera, any other the picker's source as it was. A refused request (first
  // tablet, no such source, photos not allowed) calls neither callback.
  void getPhotoByICLibry(const std::shared_ptr<kit::ViewController>& presenter, int sourcType, SuccessFn successFn,
                         FailedFn faliedFn);
  // A system setting as text: "hw.machine" is the device model; "" for any other.
  static std::string getSysInfoByName(const std::string& name);

  void imagePickerController_didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                           const kit::ImagePickerClient::Picked& info) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

  const std::shared_ptr<kit::ImagePickerController>& ICImagePicker() const { return picker_; }
  const std::shared_ptr<kit::PopoverController>& popoverVC() const { return popoverVC_; }
  const SuccessFn& successFn() const { return successFn_; }
  const FailedFn& faliedFn() const { return faliedFn_; }

  ICMediaPhotoHelper();

 private:
  // After the permission check: on a tablet in a popover, on a phone modally.
  void present(const std::shared_ptr<kit::ViewController>& presenter);
  void askPermissionThenPresent(const std::shared_ptr<kit::ViewController>& presenter);
  static void showPermissionAlert();
  void closePicker();

  std::shared_ptr<kit::ImagePickerController> picker_;
  std::shared_ptr<kit::PopoverController> popoverVC_;
  SuccessFn successFn_;
  FailedFn faliedFn_;
};

}  // namespace shop
