#pragma once

#include <string>

#include "account/WebPageViewController.h"

namespace shop {

// Help and feedback: the help site in a web view, loaded afresh each time the screen is opened. Links inside the
// site load in the same view; the back arrow leaves the screen whatever the page's own history.
class HelpAndFeedbackViewController : public WebPageViewController {
 public:
  HelpAndFeedbackViewController() : WebPageViewController("帮助与反馈") {}

  std::string className() const override { return "HelpAndFeedbackViewController"; }

  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;
};

}  // namespace shop
