#pragma once

#include <string>

#include "app/X6FatherViewController.h"

namespace shop {

// Recovery of a forgotten password (viewType 0) or unlock of a locked account (1). For now a plain screen.
class FindPasswordViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "FindPasswordViewController"; }

  int viewType() const { return viewType_; }
  void setViewType(int viewType) { viewType_ = viewType; }

 private:
  int viewType_ = 0;
};

}  // namespace shop
