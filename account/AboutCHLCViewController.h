#pragma once

#include <string>

#include "account/WebPageViewController.h"

namespace shop {

// An about page still to be written: a web view saying so. Nothing opens it yet.
class AboutCHLCViewController : public WebPageViewController {
 public:
  AboutCHLCViewController() : WebPageViewController("关于澄泓联创") {}

  std::string className() const override { return "AboutCHLCViewController"; }

  void setLoadViewAction() override;
};

}  // namespace shop
