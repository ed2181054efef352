#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// The top screen of the sliding-panel start: a titled bar with a back image that does nothing.
class MainViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "MainViewController"; }

  void viewDidLoad() override;
};

}  // namespace shop
