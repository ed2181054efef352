/*
 * Stores what a screen shows in its navigation bar. Each setter stores its value and then calls
 * changed, which runs the single onChange hook (the bar showing the item rebuilds through it). The
 * hook runs even when the new value equals the old.
 */
#include "platform/ui/NavigationItem.h"

namespace kit {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftItems(Items items) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setLeftItem(std::shared_ptr<BarButtonItem> item) {
  // A null item turns into an empty list, so the hook still runs once.
  setLeftItems(item ? Items{std::move(item)} : Items{});
}

void NavigationItem::setRightItems(Items items) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setRightItem(std::shared_ptr<BarButtonItem> item) {
  setRightItems(item ? Items{std::move(item)} : Items{});
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

void NavigationItem::changed() {
  // With no bar showing the item, the hook is empty and edits are only stored.
  if (onChange_) onChange_();
}

}  // namespace kit
