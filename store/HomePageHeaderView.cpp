/*
 * Reports the home grid header's kind name and runs the base view's wake-up unchanged.
 */
#include "store/HomePageHeaderView.h"

namespace shop {

std::string HomePageHeaderView::kind() const {
  return "HomePageHeaderView";
}

void HomePageHeaderView::awakeFromNib() {
  kit::View::awakeFromNib();
}

}  // namespace shop
