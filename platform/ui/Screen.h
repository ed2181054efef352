#pragma once

#include "platform/ui/Geometry.h"

namespace kit {

// The device's main screen: its bounds in points and how many pixels make a point.
class Screen {
 public:
  static Screen& main();

  Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  double scale() const { return scale_; }
  void setSize(Size size) { size_ = size; }
  void setScale(double scale) { scale_ = scale; }

  // The status bar's height above a navigation bar.
  static constexpr double kStatusBarHeight = 20;

 private:
  Size size_{320, 568};
  double scale_ = 2;
};

}  // namespace kit
