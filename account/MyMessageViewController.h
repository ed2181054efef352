#pragma once

#include <string>
#include <string_view>

#include "app/X6FatherViewController.h"

namespace shop {

// The messages tab's root. For now a plain screen.
class MyMessageViewController : public X6FatherViewController {
 public:
  std::string className() const override { return "MyMessageViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "MyMessageViewController" || X6FatherViewController::isKindOfClass(name);
  }
};

}  // namespace shop
