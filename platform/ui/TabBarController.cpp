/*
 * Keeps child controllers with one selected, and builds the bottom bar and its background image on
 * first use. setViewControllers replaces every child and resets the per-tab items. Changing the
 * selection only marks the appearance for update. installVisibleChild later puts the selected
 * child's view behind the bar, filling the container.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace kit {

void TabBarController::loadView() {
  ViewController::loadView();
  // Added once the base view exists. Children are later inserted at index 0, so the bar stays
  // above them.
  view()->addSubview(std::static_pointer_cast<View>(tabBar().shared_from_this()));
}

View& TabBarController::tabBar() {
  if (!bar_) {
    const Rect screen = Screen::main().bounds();
    // Sized from the main screen rather than the container's view: a 320x480 screen gives a bar at
    // y 431, 320 wide and 49 high.
    bar_ = std::make_shared<View>(Rect{0, screen.height() - kBarHeight, screen.width(), kBarHeight});
    bar_->setIdentifier("platformTabBar");
    bar_->setBackgroundColor(Color::white());
    // Stays full width and pinned to the bottom when the container resizes.
    bar_->setAutoresizingMask(Autoresize::Width | Autoresize::TopMargin);
  }
  return *bar_;
}

std::shared_ptr<Image> TabBarController::tabBarBackgroundImage() const {
  return barBackground_ ? barBackground_->image() : nullptr;
}

void TabBarController::setTabBarBackgroundImage(std::shared_ptr<Image> image) {
  if (!barBackground_) {
    barBackground_ = std::make_shared<ImageView>(Rect{{0, 0}, tabBar().frame().size});
    barBackground_->setIdentifier("tabBarBackgroundImage");
    barBackground_->setAutoresizingMask(Autoresize::Width | Autoresize::Height);
    // Index 0 puts the picture behind every item on the bar. The image view is made once; later
    // calls only swap its image.
    tabBar().insertSubview(barBackground_, 0);
  }
  barBackground_->setImage(std::move(image));
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
  while (!children().empty()) removeChild(children().back());
  for (auto& c : controllers) addChild(c);
  // Every tab's item is reset to defaults, so items must be customised after this call.
  items_.assign(children().size(), TabBarItem{});
  // An out-of-range selection falls back to the first tab: selected 3 with two new children
  // becomes 0.
  if (selected_ >= children().size()) selected_ = 0;
  setNeedsAppearanceUpdate();
}

TabBarItem* TabBarController::tabBarItem(std::size_t index) {
  return index < items_.size() ? &items_[index] : nullptr;
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  return selected_ < children().size() ? children()[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
  // Out-of-range indexes and re-selecting the current tab are ignored, so no appearance update is
  // requested.
  if (index >= children().size() || index == selected_) return;
  selected_ = index;
  setNeedsAppearanceUpdate();
}

void TabBarController::installVisibleChild() {
  auto shown = selectedViewController();
  if (!shown) return;
  const auto& child = shown->view();
  // Reading the child's view can change the selection. If it did, this child is no longer the one
  // to show and is not installed.
  if (selectedViewController() != shown) return;
  child->setFrame(view()->bounds());
  // Index 0 keeps the child behind the tab bar. A child already in place is not added again.
  if (child->superview().get() != view().get()) view()->insertSubview(child, 0);
}

}  // namespace kit
