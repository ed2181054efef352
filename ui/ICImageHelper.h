#pragma once

#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace shop {

// Images made in code: one-colour fills (bar backgrounds), the outlined circle (the cart's unselected mark),
// snapshots and captures, a tint, and three filters. Each returns a new image and keeps nothing of its inputs.
class ICImageHelper {
 public:
  // 1 x 1 pt at scale 1; callers let it stretch.
  static std::shared_ptr<kit::Image> getImageWithColor(const kit::Color& color);
  static std::shared_ptr<kit::Image> getImageWithColor(const kit::Color& color, kit::Size size);
  // A 14 x 14-pt transparent image at the screen's scale with a 0.5-pt circle outline of radius 6.5.
  static std::shared_ptr<kit::Image> getImageCircleWithColor(const kit::Color& color);

  // The view's bounds at the screen's scale; an empty image for no view.
  static std::shared_ptr<kit::Image> getImageWithSourceView(const std::shared_ptr<kit::View>& view);
  // The colour in the image's shape, weighted by its alpha; transparent elsewhere.
  static std::shared_ptr<kit::Image> getImageWithTintColor(const kit::Color& color, const kit::Image& originImage);
  // The key window at scale 1, through JPEG, so the capture is opaque.
  static std::shared_ptr<kit::Image> getImageFromScreen();
  // The same under a black veil at alpha 0.25.
  static std::shared_ptr<kit::Image> getDarkImageFromScreen();

  // Three box passes; blur from 0.1 to 2.0 sets the kernel (9 to 199 px), anything else gives 49.
  static std::shared_ptr<kit::Image> getBoxblurImageWithBlur(float blur, const kit::Image& image);
  static std::shared_ptr<kit::Image> getGaussianBlurImageWithBlur(float blur, const kit::Image& image);
  static std::shared_ptr<kit::Image> getDarkImageWithPower(float power, const kit::Image& image);
};

}  // namespace shop
