#pragma once

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/View.h"

namespace kit {

// Shows an image, or the highlighted image while highlighted. Takes no touches unless told to.
class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  explicit ImageView(std::shared_ptr<Image> image);

  std::string kind() const override { return "ImageView"; }
  // The name of the image shown in brackets, if it has one: "[login_header]".
  std::string describe() const override;

  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image);
  const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<Image> image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  const std::shared_ptr<Image>& displayedImage() const;

  // Shows the placeholder at once and asks the remote image loader for the address; the image replaces it later
  // on the main loop, unless another address was asked for since. A failed load keeps the placeholder.
  void setImageUrl(const std::string& url, std::shared_ptr<Image> placeholder = nullptr);
  const std::string& lastRequestedUrl() const { return lastRequestedUrl_; }

  // The image's size in points.
  std::optional<Size> naturalSize() const override;
  Size sizeThatFits(Size size) const override;

 private:
  void contentChanged();

  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> highlightedImage_;
  bool highlighted_ = false;
  std::string lastRequestedUrl_;
  unsigned loadGeneration_ = 0;
};

}  // namespace kit
