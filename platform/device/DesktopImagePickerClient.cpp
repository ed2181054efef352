/*
 * Answers the photo permission request with yes, and turns each photo or movie pick into a
 * prompter question. A "cancel" answer gives none. Any other text is taken as a path: readPhoto
 * decodes it, with a centred square crop when editing is on, and movieAt turns it into a file URL.
 * A path that yields nothing is logged and answered as a cancel.
 */
#include "platform/device/DesktopImagePickerClient.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/FileUrl.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/image/Image.h"

namespace kit {

namespace {
// Far above any photo a camera takes; a bigger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
}  // namespace

void DesktopImagePickerClient::requestPhotoAuthorization(PermissionAnswer answer) {
  // The yes is posted, so it always arrives after requestPhotoAuthorization has returned, never
  // inside it.
  RunLoop::main()->post([answer = std::move(answer)] { answer(true); });
}

void DesktopImagePickerClient::pick(Source source, bool allowsEditing, PickAnswer answer) {
  const std::string text = source == Source::Camera ? "Camera: the path of the picture taken, or cancel?"
                                                    : "Photos: the path of the picture chosen, or cancel?";
  prompter_->ask({.topic = kTopic, .text = text, .choices = {kCancel}, .takesText = true},
                 [allowsEditing, answer = std::move(answer)](const std::string& choice) {
                   // Only the exact text "cancel" cancels; so a file whose path is literally
                   // "cancel" cannot be picked.
                   if (choice == kCancel) return answer(std::nullopt);
                   auto picked = readPhoto(choice, allowsEditing);
                   // A failed read still calls the answer, with none, so the caller always hears
                   // back once.
                   if (!picked) Log::warning("no picture could be read from the file given; the pick is cancelled");
                   answer(std::move(picked));
                 });
}

void DesktopImagePickerClient::pickMovie(Source source, PickAnswer answer) {
  const std::string text = source == Source::Camera ? "Camera: the path of the movie recorded, or cancel?"
                                                    : "Videos: the path of the movie chosen, or cancel?";
  prompter_->ask({.topic = kMovieTopic, .text = text, .choices = {kCancel}, .takesText = true},
                 [answer = std::move(answer)](const std::string& choice) {
                   if (choice == kCancel) return answer(std::nullopt);
                   auto picked = movieAt(choice);
                   if (!picked) Log::warning("no movie file is at the path given; the pick is cancelled");
                   answer(std::move(picked));
                 });
}

std::optional<ImagePickerClient::Picked> DesktopImagePickerClient::movieAt(const std::string& path) {
  std::error_code error;
  // A relative path resolves against the current directory, and the URL carries the normalised
  // absolute path: "clips/../a.mov" becomes the absolute path ending in "/a.mov".
  const auto absolute = std::filesystem::absolute(path, error);
  // A missing path, a directory or any filesystem error gives none.
  if (error || !std::filesystem::is_regular_file(absolute, error)) return std::nullopt;
  return Picked{.mediaType = kMediaTypeMovie, .mediaUrl = fileUrl(absolute.lexically_normal().string())};
}

std::optional<ImagePickerClient::Picked> DesktopImagePickerClient::readPhoto(const std::string& path,
                                                                             bool allowsEditing) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A missing file or one over 64 MiB (64 << 20 bytes) is refused before any byte is read.
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto photo = Image::decode(bytes);
  // Bytes that do not decode, or decode to an image with no pixels, give none.
  if (!photo || photo->empty()) return std::nullopt;
  std::optional<Rect> crop;
  // The crop is computed on the full decoded size; with editing off the photo has no crop.
  if (allowsEditing) crop = centredSquare(photo->width(), photo->height());
  return Picked{std::move(photo), crop};
}

}  // namespace kit
