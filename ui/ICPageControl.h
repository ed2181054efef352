#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace shop {

// The page dots of the home banner: dot centres split the width into pageNum + 1 equal steps. The dots are placed
// when rebuilt, so a caller that resizes the control rebuilds it.
class ICPageControl : public kit::View {
 public:
  ICPageControl(const kit::Rect& frame, const kit::Color& currentColor, const kit::Color& tintColor);

  const std::vector<std::shared_ptr<kit::View>>& array() const { return array_; }
  double dotHeight() const { return dotHeight_; }
  double dotWidth() const { return dotWidth_; }
  const kit::Color& current() const { return current_; }
  const kit::Color& tint() const { return tint_; }
  int pageNum() const { return pageNum_; }

  // Rebuilds n dots, none of them current; fewer than one page shows none.
  void setPageNum(int n);
  // A page outside the dots leaves every dot in the tint colour.
  void setCurrentPage(int page);
  void setDotRadius(double radius);
  void setDotCurrentColor(const kit::Color& currentColor, const kit::Color& tintColor);

 private:
  std::vector<std::shared_ptr<kit::View>> array_;
  double dotHeight_ = 5;
  double dotWidth_ = 5;
  kit::Color current_;
  kit::Color tint_;
  int pageNum_ = 0;
};

}  // namespace shop
