#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/X6FatherViewController.h"

namespace kit {
class ScrollView;
}

namespace shop {

// The first-launch guide: its pages side by side in a paging scroll view, closed by a clear button on the last.
class UserGuideViewController : public X6FatherViewController {
 public:
  UserGuideViewController() = default;
  explicit UserGuideViewController(std::vector<std::string> arrayGuideImage);

  std::string className() const override { return "UserGuideViewController"; }

  void viewDidLoad() override;
  void actionMoveOut();

  const std::vector<std::string>& arrayGuideImage() const { return arrayGuideImage_; }
  const std::shared_ptr<kit::ScrollView>& scrollGuideContent() const { return scrollGuideContent_; }

 private:
  std::vector<std::string> arrayGuideImage_;
  std::shared_ptr<kit::ScrollView> scrollGuideContent_;
};

}  // namespace shop
