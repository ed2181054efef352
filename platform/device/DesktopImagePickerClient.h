#pragma once

#include <memory>

#include "platform/device/ImagePickerClient.h"
#include "platform/device/Prompter.h"

namespace kit {

// The camera and photo library for a person running the app on the desktop: both sources are there and the
// photos readable; a pick becomes a question answered with the path of a PNG or JPEG file (the photo taken or
// chosen, cropped to its largest centred square when editing is on) or "cancel". A file that cannot be read
// counts as cancelling, with a log line. Make it with std::make_shared: answers that come after it is gone are
// dropped.
class DesktopImagePickerClient : public ImagePickerClient,
                                 public std::enable_shared_from_this<DesktopImagePickerClient> {
 public:
  static constexpr const char* kTopic = "photo-picker";
  static constexpr const char* kCancel = "cancel";

  explicit DesktopImagePickerClient(std::shared_ptr<Prompter> prompter) : prompter_(std::move(prompter)) {}

  bool isSourceAvailable(Source) const override { return true; }
  PhotoAuthorization photoAuthorization() const override { return PhotoAuthorization::Authorized; }
  void requestPhotoAuthorization(PermissionAnswer answer) override;
  void pick(Source source, bool allowsEditing, PickAnswer answer) override;

  // The photo in the file, and its crop; none when the file is no picture.
  static std::optional<Picked> readPhoto(const std::string& path, bool allowsEditing);

 private:
  std::shared_ptr<Prompter> prompter_;
};

}  // namespace kit
