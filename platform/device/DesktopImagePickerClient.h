#pragma once

#include <memory>

#include "platform/device/ImagePickerClient.h"
#include "platform/device/Prompter.h"

namespace kit {

// The camera and photo library for a person running the app on the desktop: both sources are there and the
// photos readable; a pick becomes a question answered with the path of a PNG or JPEG file (the photo taken or
// chosen, cropped to its largest centred square when editing is on) or "cancel", a movie pick one answered with
// the path of a movie file or "cancel". A file that cannot be read counts as cancelling, with a log line. Make it with
// std::make_shared: answers that come after it is gone are dropped.
class DesktopImagePickerClient : public ImagePickerClient,
                                 public std::enable_shared_from_this<DesktopImagePickerClient> {
 public:
  static constexpr const char* kTopic = "photo-picker";
  static constexpr const char* kMovieTopic = "movie-picker";
  static constexpr const char* kCancel = "cancel";

  explicit DesktopImagePickerClient(std::shared_ptr<Prompter> prompter) : prompter_(std::move(prompter)) {}

  bool isSourceAvailable(Source) const override { return true; }
  PhotoAuthorization photoAuthorization() const override { return PhotoAuthorization::Authorized; }
  void requestPhotoAuthorization(PermissionAnswer answer) override;
  void pick(Source source, bool allowsEditing, PickAnswer answer) override;
  void pickMovie(Source source, PickAnswer answer) override;

  // The photo in the file, and its crop; none when the file is no picture.
  static std::optional<Picked> readPhoto(const std::string& path, bool allowsEditing);
  // The movie file's address; none when there is no such file. What it holds is read when it is played.
  static std::optional<Picked> movieAt(const std::string& path);

 private:
  std::shared_ptr<Prompter> prompter_;
};

}  // namespace kit
