#pragma once

#include <memory>

namespace kit {

class View;

// An item of a navigation bar: a view of the screen's making, or a fixed space (negative widths pull the
// next item towards the edge).
class BarButtonItem {
 public:
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  static std::shared_ptr<BarButtonItem> fixedSpace(double width);

  const std::shared_ptr<View>& customView() const { return customView_; }
  bool isFixedSpace() const { return fixedSpace_; }
  double width() const { return width_; }

 private:
  std::shared_ptr<View> customView_;
  bool fixedSpace_ = false;
  double width_ = 0;
};

}  // namespace kit
