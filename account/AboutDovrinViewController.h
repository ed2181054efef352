#pragma once

#include <string>

#include "account/WebPageViewController.h"

namespace shop {

// An about page still to be written: a web view saying so. Nothing opens it yet.
class AboutDovrinViewController : public WebPageViewController {
 public:
  AboutDovrinViewController() : WebPageViewController("关于柘禾游戏") {}

  std::string className() const override { return "AboutDovrinViewController"; }

  void setLoadViewAction() override;
};

}  // namespace shop
