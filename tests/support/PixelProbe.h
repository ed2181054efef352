#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace shop::testing {

// The window drawn once, as the screen shows it, and read back by the points of its views.
class PixelProbe {
 public:
  explicit PixelProbe(kit::Window& window, double scale = 2);

  // The pixel under a point of the view's own coordinates.
  kit::Color at(const kit::View& view, kit::Point point) const;
  // The pixel under a point of the view given as fractions of its width and height.
  kit::Color inside(const kit::View& view, double fx, double fy) const;
  // A pixel by its place in the image.
  kit::Color pixel(int x, int y) const;
  double scale() const { return scale_; }

 private:
  std::shared_ptr<kit::Image> image_;
  double scale_;
};

// Every channel within the tolerance of the colour, so pixels the renderer smoothed still match.
MATCHER_P2(NearColour, colour, tolerance,
           std::string(negation ? "not " : "") + "within " + std::to_string(tolerance) + " of " +
               kit::Color(colour).text()) {
  *result_listener << "which is " << kit::Color(arg).text();
  const auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return near(arg.r, colour.r) && near(arg.g, colour.g) && near(arg.b, colour.b) && near(arg.a, colour.a);
}

}  // namespace shop::testing
