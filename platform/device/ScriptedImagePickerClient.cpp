/*
 * Plays a camera and photo library for tests. Each request is logged as text, and its callback is
 * held until the test supplies the person's reply. At most one permission question and one pick
 * are held at a time. Each reply clears the held callback before calling it, so the callback fires
 * once and a second reply returns false.
 */
#include "platform/device/ScriptedImagePickerClient.h"

#include <utility>

#include "platform/core/FileUrl.h"

namespace kit {

namespace {
// Only Camera is logged as "camera"; every other source is logged as "photo library".
std::string describe(ImagePickerClient::Source source) {
  return source == ImagePickerClient::Source::Camera ? "camera" : "photo library";
}
}  // namespace

// A source never set counts as available, so only an explicit false hides it.
bool ScriptedImagePickerClient::isSourceAvailable(Source source) const {
  auto found = available_.find(source);
  return found == available_.end() || found->second;
}

void ScriptedImagePickerClient::requestPhotoAuthorization(PermissionAnswer answer) {
  calls_.add("requestPhotoAuthorization");
  permission_ = std::move(answer);
}

void ScriptedImagePickerClient::pick(Source source, bool allowsEditing, PickAnswer answer) {
  calls_.add("pick(" + describe(source) + (allowsEditing ? ", editing)" : ")"));
  // A new pick replaces a held one, and the older callback is dropped without being called.
  pick_ = std::move(answer);
}

void ScriptedImagePickerClient::pickMovie(Source source, PickAnswer answer) {
  calls_.add("pickMovie(" + describe(source) + ")");
  pick_ = std::move(answer);
}

bool ScriptedImagePickerClient::answerPermission(bool granted) {
  if (!permission_) return false;
  // Updates the stored authorization before answering, so photoAuthorization already reports the
  // person's choice inside the callback.
  authorization_ = granted ? PhotoAuthorization::Authorized : PhotoAuthorization::Denied;
  // The slot is emptied before the call, so a callback that asks again can leave a new question
  // held.
  std::exchange(permission_, nullptr)(granted);
  return true;
}

bool ScriptedImagePickerClient::choose(std::shared_ptr<Image> photo, std::optional<Rect> cropRect) {
  if (!pick_) return false;
  std::exchange(pick_, nullptr)(Picked{std::move(photo), cropRect});
  return true;
}

bool ScriptedImagePickerClient::chooseMovie(const std::string& path) {
  if (!pick_) return false;
  std::exchange(pick_, nullptr)(Picked{.mediaType = kMediaTypeMovie, .mediaUrl = fileUrl(path)});
  return true;
}

bool ScriptedImagePickerClient::cancel() {
  if (!pick_) return false;
  std::exchange(pick_, nullptr)(std::nullopt);
  return true;
}

}  // namespace kit
