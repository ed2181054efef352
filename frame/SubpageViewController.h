#pragma once

#include <string>

#include "frame/X6FatherViewController.h"

namespace shop {

// A screen pushed onto a tab's stack: its title, the back arrow on the left (which pops it) and no right button.
class SubpageViewController : public X6FatherViewController {
 public:
  void viewDidLoad() override;
  void setNavLeftAction() override;

  const std::string& navTitle() const { return navTitle_; }
  // Takes effect when the view loads.
  void setNavTitle(std::string title) { navTitle_ = std::move(title); }

 protected:
  explicit SubpageViewController(std::string navTitle = "") : navTitle_(std::move(navTitle)) {}

  // The stack's bar stops being see-through, so the screen starts below it.
  void makeBarOpaque();
  void hideTabBar();

 private:
  std::string navTitle_;
};

}  // namespace shop
