#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace kit {

class Image;

// The device's camera and photo library as the image picker reaches them: which sources the device has, the
// person's permission to read the photos, and the picking itself. Answers come later on the main loop.
class ImagePickerClient {
 public:
  enum class Source { PhotoLibrary, Camera };
  enum class PhotoAuthorization { NotDetermined, Restricted, Denied, Authorized };

  static constexpr const char* kMediaTypeImage = "public.image";
  static constexpr const char* kMediaTypeMovie = "public.movie";

  // A photo taken or chosen, and the part the person cropped from it when editing was on (in the photo's pixels);
  // or a movie recorded or chosen, as the address of its file.
  struct Picked {
    std::shared_ptr<Image> original;
    std::optional<Rect> cropRect;
    std::string mediaType = kMediaTypeImage;
    std::string mediaUrl;
  };
  // None: the person cancelled.
  using PickAnswer = std::function<void(std::optional<Picked> picked)>;
  using PermissionAnswer = std::function<void(bool granted)>;

  virtual ~ImagePickerClient() = default;

  // The process's client; a scripted one until the shop program or a test installs another.
  static std::shared_ptr<ImagePickerClient> current();
  static void setCurrent(std::shared_ptr<ImagePickerClient> client);

  virtual bool isSourceAvailable(Source source) const = 0;
  virtual PhotoAuthorization photoAuthorization() const = 0;
  // Asks the person to let the app read the photos.
  virtual void requestPhotoAuthorization(PermissionAnswer answer) = 0;
  // The person takes a photo or chooses one, cropping a square from it when editing is on, or cancels.
  virtual void pick(Source source, bool allowsEditing, PickAnswer answer) = 0;
  // The person records a movie or chooses one, or cancels.
  virtual void pickMovie(Source source, PickAnswer answer) = 0;
};

// What was picked, for the log: "{mediaType = public.movie; mediaUrl = file:///...}".
std::string describe(const ImagePickerClient::Picked& picked);

// The square a person crops by default: the largest centred one.
Rect centredSquare(double width, double height);

}  // namespace kit
