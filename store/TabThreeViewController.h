#pragma once

#include <string>
#include <string_view>

#include "app/X6FatherViewController.h"

namespace shop {

// The cart: the cart tab's root (plain initialisation, fatherView 0) or pushed from a product page
// (fatherView 1). For now a plain screen.
class TabThreeViewController : public X6FatherViewController {
 public:
  TabThreeViewController() = default;
  // initWithFatherView:
  explicit TabThreeViewController(int fatherView) : fatherView_(fatherView) {}

  std::string className() const override { return "TabThreeViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "TabThreeViewController" || X6FatherViewController::isKindOfClass(name);
  }

  int fatherView() const { return fatherView_; }

 private:
  int fatherView_ = 0;
};

}  // namespace shop
