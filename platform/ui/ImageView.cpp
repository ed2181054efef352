/*
 * Shows one of two shared images: the highlighted one while highlighted and set, otherwise the
 * normal one. Every setter goes through contentChanged, which reports a possible natural-size
 * change and asks for a redraw. setImageUrl tags each load with a generation number so that only
 * the newest request's result is applied.
 */
#include "platform/ui/ImageView.h"

#include "platform/image/RemoteImageLoader.h"

namespace kit {

ImageView::ImageView() {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
  setUserInteractionEnabled(false);
  // Sizes the frame to the image's point size; a null image leaves the frame as the base view set
  // it.
  if (image_) setFrame({0, 0, image_->pointWidth(), image_->pointHeight()});
}

std::string ImageView::describe() const {
  const auto& shown = displayedImage();
  return shown && !shown->name().empty() ? "[" + shown->name() + "]" : std::string();
}

void ImageView::setImage(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  contentChanged();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
  highlightedImage_ = std::move(image);
  contentChanged();
}

void ImageView::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  contentChanged();
}

const std::shared_ptr<Image>& ImageView::displayedImage() const {
  // Falls back to the normal image when highlighted but no highlighted image is set.
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::setImageUrl(const std::string& url, std::shared_ptr<Image> placeholder) {
  setImage(std::move(placeholder));
  lastRequestedUrl_ = url;
  // Bumped on every request; the callback compares its captured value, so an older request that
  // finishes late is dropped.
  const unsigned generation = ++loadGeneration_;
  // Weak, so a pending load does not keep the view alive; after the view is gone the callback does
  // nothing.
  std::weak_ptr<View> weak = weak_from_this();
  RemoteImageLoader::shared()->load(url, [weak, generation](std::shared_ptr<Image> image) {
    auto self = std::static_pointer_cast<ImageView>(weak.lock());
    // A null image from a failed load leaves the placeholder in place.
    if (self && image && self->loadGeneration_ == generation) self->setImage(std::move(image));
  });
}

std::optional<Size> ImageView::naturalSize() const {
  const auto& shown = displayedImage();
  // No image gives a zero size rather than nullopt, which lets sizeThatFits dereference without
  // checking.
  if (!shown) return Size{0, 0};
  return Size{shown->pointWidth(), shown->pointHeight()};
}

Size ImageView::sizeThatFits(Size size) const {
  (void)size;
  // The offered size is ignored: an image view always asks for its image's size.
  return *naturalSize();
}

void ImageView::contentChanged() {
  naturalSizeChanged();
  setNeedsDisplay();
}

}  // namespace kit
