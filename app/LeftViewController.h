#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// The left panel of the sliding-panel start: the base screen and nothing more.
class LeftViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "LeftViewController"; }
};

}  // namespace shop
