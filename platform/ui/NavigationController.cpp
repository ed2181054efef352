/*
 * Keeps a stack of child screens under a lazily made NavigationBar. Each stack change (push, pop,
 * pop-to, replace) calls topChanged, which shows the top screen's NavigationItem in the bar, and
 * then requests an appearance update. contentFrame decides whether the top screen's view runs
 * under the bar or starts below it. placeTopView and installVisibleChild apply that frame. The
 * bar's back and translucency actions call back into the controller weakly.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace kit {

// A null root gives an empty stack.
std::shared_ptr<NavigationController> NavigationController::withRoot(std::shared_ptr<ViewController> root) {
  auto nav = std::make_shared<NavigationController>();
  if (root) nav->addChild(root);
  return nav;
}

NavigationBar& NavigationController::navigationBar() {
  if (!bar_) {
    // The bar sits just under the status bar, spans the main screen's width and is 44 high. The
    // autoresizing mask keeps it full width.
    bar_ = std::make_shared<NavigationBar>(Rect{0, Screen::kStatusBarHeight, Screen::main().bounds().width(), 44});
    bar_->setIdentifier("navigationBar");
    bar_->setAutoresizingMask(Autoresize::Width);
    // These actions hold the controller weakly, so the bar (which the controller owns) does not
    // keep it alive. After it is gone, they do nothing.
    bar_->setBackAction([weak = weak_from_this()] {
      if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->popViewController(true);
    });
    bar_->setTranslucencyAction([weak = weak_from_this()] {
      if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->placeTopView();
    });
  }
  return *bar_;
}

void NavigationController::loadView() {
  ViewController::loadView();
  // The bar is added first. topChanged only acts once the bar exists, so it must run after
  // navigationBar() has created it.
  view()->addSubview(std::static_pointer_cast<View>(navigationBar().shared_from_this()));
  topChanged();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return children().empty() ? nullptr : children().back();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  (void)animated;
  if (!controller) return;
  addChild(controller);
  topChanged();
  setNeedsAppearanceUpdate();
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  (void)animated;
  // The root is never popped: with fewer than two screens this returns null and nothing changes.
  if (children().size() < 2) return nullptr;
  auto top = children().back();
  removeChild(top);
  topChanged();
  setNeedsAppearanceUpdate();
  return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  (void)animated;
  std::vector<std::shared_ptr<ViewController>> popped;
  // This pops from the top until the given screen is on top. If the screen is not in the stack, it
  // stops at the root. Example: [A, B, C, D] popped to B returns [C, D], kept bottom-to-top by
  // inserting at the front.
  while (children().size() > 1 && children().back() != controller) {
    popped.insert(popped.begin(), children().back());
    removeChild(children().back());
  }
  if (!popped.empty()) {
    topChanged();
    setNeedsAppearanceUpdate();
  }
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  // An empty stack has no root to pop to.
  if (children().empty()) return {};
  return popToViewController(children().front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  (void)animated;
  while (!children().empty()) removeChild(children().back());
  // Unlike the pops, replacing the stack always refreshes the bar and appearance, even with an
  // empty or unchanged list.
  for (auto& c : controllers) addChild(c);
  topChanged();
  setNeedsAppearanceUpdate();
}

bool NavigationController::isNavigationBarHidden() const {
  // A bar that was never made counts as shown, so this never creates one.
  return bar_ && bar_->isHidden();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  (void)animated;
  navigationBar().setHidden(hidden);
  placeTopView();
}

void NavigationController::placeTopView() {
  if (!isViewLoaded()) return;
  // This does nothing until both the stack's view and the top screen's view are loaded. It is also
  // the translucency action's effect.
  if (auto top = topViewController(); top && top->isViewLoaded()) top->view()->setFrame(contentFrame(*top));
}

Rect NavigationController::contentFrame(const ViewController& screen) {
  const Rect all = view()->bounds();
  if (isNavigationBarHidden()) return all;
  // Full bounds are used only when the bar is translucent and the screen extends its top edge.
  // Otherwise content starts below the bar.
  if (navigationBar().isTranslucent() && has(screen.edgesForExtendedLayout(), RectEdge::Top)) return all;
  // Example: a bar at y = 20 with height 44 gives maxY 64, so the content frame is {0, 64, width,
  // height − 64}.
  const double top = bar_->frame().maxY();
  return {0, top, all.width(), all.height() - top};
}

void NavigationController::installVisibleChild() {
  auto top = topViewController();
  if (!top) return;
  const auto& child = top->view();
  // Reading top->view() may load it, and loading may push or pop. If the top changed, this call
  // gives up.
  if (topViewController() != top) return;  // its view load changed the stack
  child->setFrame(contentFrame(*top));
  // The view is inserted at index 0, under the bar, and only if it is not already a child of the
  // stack's view.
  if (child->superview().get() != view().get()) view()->insertSubview(child, 0);
}

void NavigationController::topChanged() {
  // Before the bar exists there is nothing to update. loadView calls this again once it does.
  if (!bar_) return;
  const auto& stack = children();
  if (stack.empty()) {
    bar_->showItem({}, false);
    return;
  }
  const auto& top = stack.back();
  // This aliasing pointer shares ownership of the top screen while pointing at its item. The bar's
  // weak pointer therefore expires when the screen is released.
  bar_->showItem(std::shared_ptr<NavigationItem>(top, &top->navigationItem()), stack.size() > 1);
}

}  // namespace kit
