/*
 * Drives one reused picker with editing turned on, passes through a permission check gated on the
 * system version, then presents the picker modally on phones or in a popover elsewhere. The picker
 * answers this delegate, which redraws the photo, squares the crop to kSide and calls the success
 * callback, or calls the failure callback on cancel; either way it closes the picker and any
 * popover. Callbacks are stored at the start of each request, so they are replaced even when the
 * request is refused.
 */
#include "ui/ICMediaPhotoHelper.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/device/Application.h"
#include "platform/device/ImagePickerController.h"
#include "platform/image/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/PopoverController.h"

namespace shop {

namespace {

using Authorization = kit::ImagePickerClient::PhotoAuthorization;

const kit::Rect kPhotoPopoverAnchor{0, 0, 1024, 50};

std::shared_ptr<kit::Application> application() {
  return kit::Application::shared();
}

bool showsPickerInPopover() {
  auto app = application();
  return app && app->interfaceIdiom() != kit::Application::InterfaceIdiom::Phone;
}

bool asksPhotoPermission() {
  auto app = application();
  // Permission is asked when there is no application object or the system version is above 6.0;
  // otherwise the picker opens directly.
  return !app || kit::text::doubleValue(app->systemVersion()) > 6.0;
}

// The part the person cropped, stretched to the square; the whole photo when no part was given.
std::shared_ptr<kit::Image> squareOf(const kit::Image& photo, const std::optional<kit::Rect>& crop) {
  std::shared_ptr<kit::Image> part;
  if (crop) {
    // The crop rectangle's coordinates are truncated to whole pixels: {10.7, 0, 300.5, 300.5}
    // crops 10, 0, 300 x 300 before the scale to 320 x 320.
    part = photo.cropped(static_cast<int>(crop->x()), static_cast<int>(crop->y()), static_cast<int>(crop->width()),
                         static_cast<int>(crop->height()));
  } else {
    part = std::make_shared<kit::Image>(photo);
  }
  // A crop that yields no image gives a blank kSide square rather than none.
  if (!part) return std::make_shared<kit::Image>(ICMediaPhotoHelper::kSide, ICMediaPhotoHelper::kSide);
  return part->scaled(ICMediaPhotoHelper::kSide, ICMediaPhotoHelper::kSide, 1.0);
}

}  // namespace

ICMediaPhotoHelper& ICMediaPhotoHelper::shareInstance() {
  // Held by a shared_ptr so that weak_from_this, used for the picker delegate and the permission
  // answer, finds an owner.
  static const std::shared_ptr<ICMediaPhotoHelper> instance = std::make_shared<ICMediaPhotoHelper>();
  return *instance;
}

ICMediaPhotoHelper::ICMediaPhotoHelper() : picker_(std::make_shared<kit::ImagePickerController>()) {}

std::string ICMediaPhotoHelper::getSysInfoByName(const std::string& name) {
  auto app = application();
  return name == "hw.machine" && app ? app->deviceModel() : std::string();
}

void ICMediaPhotoHelper::getPhotoByICLibry(const std::shared_ptr<kit::ViewController>& presenter, int sourcType,
                                           SuccessFn successFn, FailedFn faliedFn) {
  successFn_ = std::move(successFn);
  faliedFn_ = std::move(faliedFn);
  // A device model starting with this prefix is refused after the callbacks were stored; only a
  // log line records it.
  if (getSysInfoByName("hw.machine").starts_with("iPad1")) {
    kit::Log::info("设备不支持");
    return;
  }
  picker_->setDelegate(weak_from_this());
  if (sourcType == kSourceCamera) picker_->setSourceType(kit::ImagePickerController::SourceType::Camera);
  if (sourcType == kSourceLibrary) picker_->setSourceType(kit::ImagePickerController::SourceType::PhotoLibrary);
  picker_->setAllowsEditing(true);
  if (!kit::ImagePickerController::isSourceTypeAvailable(picker_->sourceType())) return;
  if (!asksPhotoPermission()) return present(presenter);
  askPermissionThenPresent(presenter);
}

void ICMediaPhotoHelper::askPermissionThenPresent(const std::shared_ptr<kit::ViewController>& presenter) {
  auto client = kit::ImagePickerClient::current();
  switch (client->photoAuthorization()) {
    case Authorization::Authorized:
      return present(presenter);
    case Authorization::Restricted:
    case Authorization::Denied:
      return showPermissionAlert();
    case Authorization::NotDetermined:
      // The answer can come after the helper or the presenting screen is gone; both are held
      // weakly, so nothing is shown then.
      client->requestPhotoAuthorization([weak = weak_from_this(), screen = std::weak_ptr(presenter)](bool granted) {
        auto helper = weak.lock();
        if (!helper) return;
        if (!granted) return showPermissionAlert();
        if (auto alive = screen.lock()) helper->present(alive);
      });
      return;
  }
}

void ICMediaPhotoHelper::showPermissionAlert() {
  kit::Alert::alert("Grant photos permission",
                    "Grant permission to your photos. Go to Settings App > Privacy > Photos.", "Confirm")
      ->show();
}

void ICMediaPhotoHelper::present(const std::shared_ptr<kit::ViewController>& presenter) {
  if (!presenter) return;
  if (!showsPickerInPopover()) {
    // The picker already on show takes the new callbacks; presenting it twice would stack it on itself.
    if (!picker_->presentingViewController()) presenter->presentViewController(picker_, true);
    return;
  }
  // An earlier popover is closed at once, without animation, before the new one takes its place.
  if (popoverVC_) popoverVC_->dismissPopoverAnimated(false);
  popoverVC_ = std::make_shared<kit::PopoverController>(picker_);
  popoverVC_->presentPopoverFromRect(kPhotoPopoverAnchor, presenter, true);
}

void ICMediaPhotoHelper::imagePickerController_didFinishPickingMediaWithInfo(
    kit::ImagePickerController&, const kit::ImagePickerClient::Picked& info) {
  if (info.original && !info.original->empty()) {
    // This redrawn copy, at its own width and height and at scale 1, is both cropped and passed on
    // as the original.
    auto upright = info.original->scaled(info.original->width(), info.original->height(), 1.0);
    auto square = squareOf(*upright, info.cropRect);
    if (successFn_) successFn_(std::move(square), std::move(upright));
  }
  closePicker();
}

void ICMediaPhotoHelper::imagePickerControllerDidCancel(kit::ImagePickerController&) {
  // A cancel is reported through the failure callback with code 0.
  if (faliedFn_) faliedFn_({.domain = "关闭", .code = 0, .userInfo = {{"error_msg", "关闭"}}});
  closePicker();
}

void ICMediaPhotoHelper::closePicker() {
  if (popoverVC_) {
    popoverVC_->dismissPopoverAnimated(true);
    popoverVC_.reset();
  }
  picker_->dismissViewController(true);
}

}  // namespace shop
