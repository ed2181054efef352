#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// The right panel of the sliding-panel start: the base screen and nothing more.
class RightViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "RightViewController"; }
};

}  // namespace shop
