#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace kit {

class NavigationBar;

// A stack of screens under a navigation bar. The stack owns its screens; a popped screen is released when
// nothing else holds it. Only the old top and the new top of a change get appearance events.
class NavigationController : public ViewController {
 public:
  static std::shared_ptr<NavigationController> withRoot(std::shared_ptr<ViewController> root);

  std::string className() const override { return "NavigationController"; }

  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  std::shared_ptr<ViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                   bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children(); }
  std::shared_ptr<ViewController> topViewController() const;

  NavigationBar& navigationBar();
  bool isNavigationBarHidden() const;
  void setNavigationBarHidden(bool hidden, bool animated);

  std::shared_ptr<ViewController> visibleChild() const override { return topViewController(); }
  void installVisibleChild() override;
  void loadView() override;

 private:
  void topChanged();
  // Under a translucent bar only for a screen that lets its view run beneath it.
  Rect contentFrame(const ViewController& screen);
  // Fits the top screen's view to what the bar leaves of the stack's view.
  void placeTopView();

  std::shared_ptr<NavigationBar> bar_;
};

}  // namespace kit
