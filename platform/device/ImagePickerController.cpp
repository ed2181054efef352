/*
 * Shows a black screen with a label naming the source. Each time it appears, it starts a pick
 * through the current ImagePickerClient, with pickMovie or pick chosen by the media setting. Each
 * appearance bumps picks_ and tags its answer with that number, so answered drops all but the
 * latest pick's answer. Answers reach the controller only through a weak pointer, and reach the
 * delegate only while it is still alive.
 */
#include "platform/device/ImagePickerController.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace kit {

bool ImagePickerController::isSourceTypeAvailable(SourceType source) {
  return ImagePickerClient::current()->isSourceAvailable(source);
}

void ImagePickerController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::black());
  labelSource_ = std::make_shared<Label>(Rect{0, 20, view()->frame().width(), 44});
  labelSource_->setIdentifier("labelSource");
  labelSource_->setTextColor(Color::white());
  labelSource_->setTextAlignment(TextAlignment::Center);
  view()->addSubview(labelSource_);
}

void ImagePickerController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The camera label wins over the media setting; for the photo library the label follows the
  // media.
  if (sourceType_ == SourceType::Camera) return labelSource_->setText("Camera");
  labelSource_->setText(media_ == Media::Movies ? "Videos" : "Photos");
}

void ImagePickerController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The controller must already be owned by a shared_ptr here; holding it weakly keeps a pending
  // pick from keeping the screen alive.
  auto weak = std::weak_ptr(std::static_pointer_cast<ImagePickerController>(shared_from_this()));
  // After two appearances the first pick carries 1 and the second 2, and only an answer tagged 2
  // reaches the delegate.
  auto answer = [weak, pick = ++picks_](std::optional<ImagePickerClient::Picked> picked) {
    if (auto picker = weak.lock()) picker->answered(pick, std::move(picked));
  };
  auto client = ImagePickerClient::current();
  if (media_ == Media::Movies) return client->pickMovie(sourceType_, std::move(answer));
  client->pick(sourceType_, allowsEditing_, std::move(answer));
}

void ImagePickerController::answered(std::uint64_t pick, std::optional<ImagePickerClient::Picked> picked) {
  if (pick != picks_) return;
  auto listener = delegate();
  if (!listener) return;
  // An empty answer means the person cancelled.
  if (picked) {
    listener->imagePickerController_didFinishPickingMediaWithInfo(*this, *picked);
  } else {
    listener->imagePickerControllerDidCancel(*this);
  }
}

}  // namespace kit
