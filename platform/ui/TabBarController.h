#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace kit {

// Child screens of which one is on show, over the platform's own bar (which an app may hide and replace).
// A child loads and appears only when it first comes on show; re-selecting the shown tab sends nothing.
class TabBarController : public ViewController {
 public:
  std::string className() const override { return "TabBarController"; }

  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children(); }

  std::size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(std::size_t index);
  std::shared_ptr<ViewController> selectedViewController() const;

  // The platform's bar at the bottom of the container's view.
  View& tabBar();

  std::shared_ptr<ViewController> visibleChild() const override { return selectedViewController(); }
  void installVisibleChild() override;
  void loadView() override;

  static constexpr double kBarHeight = 49;

 private:
  std::size_t selected_ = 0;
  std::shared_ptr<View> bar_;
};

}  // namespace kit
