#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"

namespace kit {

class Image;
class ImageView;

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

  // What the platform's bar shows for the tab at the index; none beyond the last tab.
  TabBarItem* tabBarItem(std::size_t index);

  // The platform's bar at the bottom of the container's view, and the picture it shows behind its items.
  View& tabBar();
  std::shared_ptr<Image> tabBarBackgroundImage() const;
  void setTabBarBackgroundImage(std::shared_ptr<Image> image);

  std::shared_ptr<ViewController> visibleChild() const override { return selectedViewController(); }
  void installVisibleChild() override;
  void loadView() override;

  static constexpr double kBarHeight = 49;

 private:
  std::size_t selected_ = 0;
  std::shared_ptr<View> bar_;
  std::shared_ptr<ImageView> barBackground_;
  std::vector<TabBarItem> items_;
};

}  // namespace kit
