/*
 * Loads a screen's view lazily and, at each layout pass of that view, moves the insets of a scroll
 * view that is its first subview by how far a navigation bar above or a tab bar below overlaps it.
 * Children refer to their parent weakly. The outermost container holds what it presents strongly,
 * and that controller refers back weakly, so presenting and dismissing act on whole stacks. The
 * window is found by walking parents, then presenters. Presenting and dismissing ask that window
 * for an appearance pass and post their completion to the main run loop instead of calling it.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kit {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

// The layout-pass action is installed after loadView, so the fallback view made when an override
// leaves view_ null gets it too. It captures the controller weakly, so the view it owns does not
// keep it alive.
const std::shared_ptr<View>& ViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
    view_->setLayoutPassAction([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->fitScrollViewInsets();
    });
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() {
  view_ = std::make_shared<View>(Screen::main().bounds());
  view_->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
}

// Only the change since the last pass is applied, so insets the screen set itself survive.
// Example: bar over 64 points, nothing given yet, content inset top 0, offset y 0: the inset
// becomes 64 and the offset -64. If the bar is later hidden, bars.top is 0 and given is 64, so the
// inset goes back to 0. A different scroll view starts from given zero.
void ViewController::fitScrollViewInsets() {
  if (!adjustsScrollInsets_ || view_->subviews().empty()) return;
  auto scrollView = std::dynamic_pointer_cast<ScrollView>(view_->subviews().front());
  if (!scrollView) return;
  const EdgeInsets bars = barsOverView();
  const EdgeInsets given = scrollView == insetScrollView_.lock() ? barInsetsGiven_ : EdgeInsets{};
  insetScrollView_ = scrollView;
  barInsetsGiven_ = bars;
  // The scroll view and the bars are recorded before this return, so the next pass compares
  // against them.
  if (bars == given) return;
  auto moved = [&](EdgeInsets insets) {
    insets.top += bars.top - given.top;
    insets.bottom += bars.bottom - given.bottom;
    return insets;
  };
  // Taken before the insets change, because it compares with the old top inset.
  const bool atTop = scrollView->contentOffset().y == -scrollView->contentInset().top;
  scrollView->setContentInset(moved(scrollView->contentInset()));
  scrollView->setScrollIndicatorInsets(moved(scrollView->scrollIndicatorInsets()));
  if (atTop) scrollView->setContentOffset({scrollView->contentOffset().x, -scrollView->contentInset().top});
}

// The top counts only when the view sits directly in the navigation controller's view, extends
// under the top edge, and the bar is shown and translucent. Example: bar maxY 64, view minY 0
// gives 64; a view placed at y 64 gets 0.
EdgeInsets ViewController::barsOverView() {
  EdgeInsets bars;
  auto parent = this->parent();
  auto navigation = std::dynamic_pointer_cast<NavigationController>(parent);
  if (navigation && navigation->isViewLoaded() && view_->superview() == navigation->view() &&
      has(extendedEdges_, RectEdge::Top) && !navigation->isNavigationBarHidden() &&
      navigation->navigationBar().isTranslucent()) {
    bars.top = std::max(0.0, navigation->navigationBar().frame().maxY() - view_->frame().minY());
  }
  // The platform's tab bar is see-through: the shown screen always runs beneath it.
  auto tabs = std::dynamic_pointer_cast<TabBarController>(navigation ? navigation->parent() : parent);
  if (tabs && tabs->isViewLoaded() && view_->isDescendantOf(*tabs->view()) && has(extendedEdges_, RectEdge::Bottom) &&
      !tabs->tabBar().isHidden()) {
    const Rect mine = view_->convertRectTo(view_->bounds(), tabs->view().get());
    // Example: the view ends at 812 in the tab controller's coordinates and the tab bar starts at
    // 729, which gives 83; it is clamped at zero when the view ends above the bar.
    bars.bottom = std::max(0.0, mine.maxY() - tabs->tabBar().frame().minY());
  }
  return bars;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // Walks the whole parent chain; the nearest navigation controller wins.
  for (auto p = parent(); p; p = p->parent()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto p = parent(); p; p = p->parent()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
  }
  return nullptr;
}

// Detaching from the old parent first keeps a child in at most one children list. Re-adding to the
// same parent moves it to the end. Views are not touched.
void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
  if (auto old = child->parent()) old->removeChild(child);
  child->parent_ = weak_from_this();
  children_.push_back(child);
}

void ViewController::removeChild(const std::shared_ptr<ViewController>& child) {
  std::erase(children_, child);
  // Clears the link only while it still points here, so a child already moved elsewhere keeps its
  // new parent.
  if (child->parent().get() == this) child->parent_.reset();
}

std::shared_ptr<ViewController> ViewController::outermost() {
  auto top = shared_from_this();
  while (auto p = top->parent()) top = p;
  return top;
}

// Follows presented_ to the end of the chain, so presenting from a screen that already presents
// stacks the new one on top.
std::shared_ptr<ViewController> ViewController::presentationHost() {
  auto host = outermost();
  while (host->presented_) host = host->presented_;
  return host;
}

std::shared_ptr<ViewController> ViewController::presentedAncestor() {
  auto top = outermost();
  return top->presenting_.lock() ? top : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  auto self = std::const_pointer_cast<ViewController>(shared_from_this());
  auto presented = self->presentedAncestor();
  return presented ? presented->presenting_.lock() : nullptr;
}

// The new controller replaces whatever the host held in presented_. animated has no effect; the
// completion runs on a later turn of the main loop.
void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  (void)animated;
  if (!controller) return;
  auto host = presentationHost();
  host->presented_ = controller;
  controller->presenting_ = host;
  setNeedsAppearanceUpdate();
  if (completion) RunLoop::main()->post(std::move(completion));
}

// When this screen's outermost container presents something, that is dismissed. Otherwise, when
// the screen is inside a presented stack, its presenter dismisses that stack. When neither holds,
// only the completion runs.
void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  (void)animated;
  std::shared_ptr<ViewController> presenter;
  if (auto top = outermost(); top->presented_) {
    presenter = top;
  } else if (auto presented = presentedAncestor()) {
    presenter = presented->presenting_.lock();
  }
  if (presenter) {
    setNeedsAppearanceUpdate();  // before the link is cut: the window is found through it
    presenter->presented_->presenting_.reset();
    presenter->presented_.reset();
  }
  if (completion) RunLoop::main()->post(std::move(completion));
}

std::shared_ptr<Window> ViewController::window() const {
  auto self = std::const_pointer_cast<ViewController>(shared_from_this());
  // Stops at the first controller that holds a window, or returns none once a stack has no
  // presenter.
  for (auto top = self->outermost();;) {
    if (auto window = top->window_.lock()) return window;
    auto presenter = top->presenting_.lock();
    if (!presenter) return nullptr;
    top = presenter->outermost();
  }
}

void ViewController::setNeedsAppearanceUpdate() const {
  if (auto w = window()) w->setNeedsAppearancePass();
}

}  // namespace kit
