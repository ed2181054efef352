#pragma once

#include <string>

#include "app/X6FatherViewController.h"

namespace shop {

// The home tab's root. For now a plain screen.
class TabOneViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "TabOneViewController"; }
};

}  // namespace shop
