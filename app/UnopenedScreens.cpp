#include "app/UnopenedScreens.h"

#include <algorithm>

#include "app/ViewController.h"
#include "frame/AppDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SlidingPanelController.h"
#include "platform/ui/Window.h"

namespace shop {

namespace {

void slidePanel(kit::SlidingPanelController::Position position) {
  ViewController::goForwardToSliderPanel();
  const auto& root = AppDelegate::shared()->window()->rootViewController();
  if (auto panel = std::dynamic_pointer_cast<kit::SlidingPanelController>(root)) {
    panel->view();
    panel->slideTo(position, false);
  }
}

}  // namespace

const std::vector<UnopenedScreen>& unopenedScreens() {
  using Position = kit::SlidingPanelController::Position;
  static const std::vector<UnopenedScreen> table{
      {"UserGuideViewController", "the first-launch guide over the window's root, once per app version",
       [] { ViewController::goForwardToUserGuide(); }},
      {"NavRootViewController", "the bare sign-in start, replacing the window's root",
       [] { ViewController::goForwardToNavRoot(); }},
      {"MainViewController", "the sliding-panel start, replacing the window's root",
       [] { slidePanel(Position::Centered); }},
      {"LeftViewController", "the sliding-panel start, slid right", [] { slidePanel(Position::SlidRight); }},
      {"RightViewController", "the sliding-panel start, slid left", [] { slidePanel(Position::SlidLeft); }},
  };
  return table;
}

const UnopenedScreen* unopenedScreen(std::string_view className) {
  const auto& table = unopenedScreens();
  const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.className == className; });
  return row == table.end() ? nullptr : &*row;
}

void pushOnCurrentStack(std::shared_ptr<kit::ViewController> screen) {
  const auto shown = AppDelegate::shared()->window()->controllersOnShow();
  for (auto c = shown.rbegin(); c != shown.rend(); ++c) {
    if (auto stack = std::dynamic_pointer_cast<kit::NavigationController>(*c)) {
      stack->pushViewController(std::move(screen), true);
      return;
    }
  }
  presentOverTop(std::move(screen));
}

void presentOverTop(std::shared_ptr<kit::ViewController> screen) {
  const auto top = AppDelegate::shared()->window()->topViewController();
  if (top) top->presentViewController(kit::NavigationController::withRoot(std::move(screen)), true);
}

}  // namespace shop
