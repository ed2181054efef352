#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// A screen pushed onto the modal sign-in stack (sign-up, recovery, unlock): its title, a back arrow that pops it,
// no right item, and the bar made see-through over the sign-in background on every appearance.
class SignInStackViewController : public X6FatherViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setNavLeftAction() override;

 protected:
  // Asked once, when the view has loaded.
  virtual std::string navTitle() const = 0;
};

}  // namespace shop
