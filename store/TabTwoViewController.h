#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// The category tab, a layout sample nothing opens: two views of one width side by side, placed by pins. Presented
// modally; its back arrow closes it.
class TabTwoViewController : public X6FatherViewController {
 public:
  static constexpr double kMargin = 10;
  static constexpr double kHeight = 150;

  std::string className() const override { return "TabTwoViewController"; }

  void viewDidLoad() override;
  void setNavLeftAction() override;
  void setLoadViewAction() override;
};

}  // namespace shop
