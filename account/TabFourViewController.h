#pragma once

#include <string>

#include "app/X6FatherViewController.h"

namespace shop {

// The personal tab's root. For now a plain screen.
class TabFourViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "TabFourViewController"; }
};

}  // namespace shop
