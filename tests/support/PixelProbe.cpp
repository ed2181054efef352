/*
 * Renders the window once, when the probe is made, into an image at scale times its size, and
 * reads colours from that image, so later changes to the views are not seen.
 */
#include "tests/support/PixelProbe.h"

#include <cmath>

#include "platform/ui/Renderer.h"

namespace shop::testing {

PixelProbe::PixelProbe(kit::Window& window, double scale)
    : image_(kit::Renderer::renderWindow(window, scale)), scale_(scale) {}

kit::Color PixelProbe::at(const kit::View& view, kit::Point point) const {
  const auto inWindow = view.convertPointTo(point, nullptr);
  // Window points are multiplied by the scale and floored: point 10.3 at scale 2 is pixel 20.
  return pixel(static_cast<int>(std::floor(inWindow.x * scale_)), static_cast<int>(std::floor(inWindow.y * scale_)));
}

kit::Color PixelProbe::inside(const kit::View& view, double fx, double fy) const {
  const auto& bounds = view.bounds();
  return at(view, {bounds.x() + bounds.width() * fx, bounds.y() + bounds.height() * fy});
}

kit::Color PixelProbe::pixel(int x, int y) const {
  const auto p = image_->pixel(x, y);
  return {p.r, p.g, p.b, p.a};
}

}  // namespace shop::testing
