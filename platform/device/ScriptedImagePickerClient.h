#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/ImagePickerClient.h"

namespace kit {

// A camera and photo library that a test sets up (sources, permission) and answers by hand: it holds the
// permission question and the pick until told what the person did. Both sources are there and the photos
// readable until said otherwise.
class ScriptedImagePickerClient : public ImagePickerClient {
 public:
  bool isSourceAvailable(Source source) const override;
  PhotoAuthorization photoAuthorization() const override { return authorization_; }
  void requestPhotoAuthorization(PermissionAnswer answer) override;
  void pick(Source source, bool allowsEditing, PickAnswer answer) override;
  void pickMovie(Source source, PickAnswer answer) override;

  void setSourceAvailable(Source source, bool available) { available_[source] = available; }
  void setPhotoAuthorization(PhotoAuthorization authorization) { authorization_ = authorization; }

  // "requestPhotoAuthorization", "pick(camera, editing)", "pickMovie(photo library)", ...
  const std::vector<std::string>& calls() const { return calls_.calls(); }
  bool hasPendingPermission() const { return static_cast<bool>(permission_); }
  bool hasPendingPick() const { return static_cast<bool>(pick_); }

  // The person answers the permission question; false when none is held.
  bool answerPermission(bool granted);
  // The person chose a photo (and cropped this part of it); false when no pick is held.
  bool choose(std::shared_ptr<Image> photo, std::optional<Rect> cropRect = std::nullopt);
  // The person recorded or chose the movie in this file; false when no pick is held.
  bool chooseMovie(const std::string& path);
  bool cancel();

 private:
  std::map<Source, bool> available_;
  PhotoAuthorization authorization_ = PhotoAuthorization::Authorized;
  CallLog calls_;
  PermissionAnswer permission_;
  PickAnswer pick_;
};

}  // namespace kit
