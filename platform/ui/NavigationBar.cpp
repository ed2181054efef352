/*
 * Builds the bar's contents from the NavigationItem it is shown, and lays them out. showItem hooks
 * the item's change callback so any later edit to the item runs rebuild. rebuild clears every
 * subview and re-adds the title (a custom title view or the shared label), the bar items' custom
 * views and, when needed, a back button, then lays out at once. layoutSubviews places the left and
 * right items from their edges, then centres the title in the room the wider side leaves on both
 * sides.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace kit {

// The title label is made once and kept for the bar's life. rebuild re-adds it whenever the item
// has no title view of its own.
NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setIdentifier("navigationTitle");
  titleLabel_->setTextAlignment(TextAlignment::Center);
}

void NavigationBar::setTranslucent(bool translucent) {
  // Setting the same value is a no-op, so the controller's translucency action runs only on a real
  // change.
  if (translucent_ == translucent) return;
  translucent_ = translucent;
  if (translucencyAction_) translucencyAction_();
}

std::string NavigationBar::describe() const {
  return translucent_ ? "translucent" : "opaque";
}

void NavigationBar::setTitleTextAttributes(TitleAttributes attributes) {
  titleAttributes_ = attributes;
  titleLabel_->setTextColor(attributes.color);
  titleLabel_->setFont(attributes.font);
  // The label's size depends on the font, so the title must be re-fitted and re-centred.
  setNeedsLayout();
}

void NavigationBar::showItem(std::weak_ptr<NavigationItem> item, bool canGoBack) {
  // The old item stops calling back into this bar; otherwise its later edits would rebuild a bar
  // that no longer shows it.
  if (auto old = item_.lock()) old->setOnChange({});
  item_ = std::move(item);
  canGoBack_ = canGoBack;
  // The hook captures the bar itself, so the item's edits rebuild this bar until showItem is
  // called with another item.
  if (auto shown = item_.lock()) shown->setOnChange([this] { rebuild(); });
  rebuild();
}

// This removes every subview, including a previous item's title view and custom views. backButton_
// is dropped so placeItems never places a button that is no longer shown.
void NavigationBar::rebuild() {
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  backButton_.reset();
  auto item = item_.lock();
  // An expired or empty item leaves the bar blank, and layoutSubviews does nothing for it either.
  if (!item) return;
  if (item->titleView()) {
    addSubview(item->titleView());
  } else {
    titleLabel_->setText(item->title());
    addSubview(titleLabel_);
  }
  // Only items with a custom view add a view. Fixed-space items take no view and act only as gaps
  // in placeItems.
  for (const auto& items : {item->leftItems(), item->rightItems()}) {
    for (const auto& bar : items) {
      if (bar->customView()) addSubview(bar->customView());
    }
  }
  // The back button appears only with a screen beneath, no left items at all (fixed spaces
  // included) and no hidesBackButton request.
  if (canGoBack_ && item->leftItems().empty() && !item->hidesBackButton()) {
    auto back = std::make_shared<Button>(ButtonType::System);
    back->setIdentifier("navigationBack");
    back->setTitle("返回");
    // The back button forwards to backAction_, which the navigation controller sets to pop its
    // stack.
    back->addTarget(this, "back", [this](Control&) {
      if (backAction_) backAction_();
    });
    backButton_ = back;
    addSubview(back);
  }
  setNeedsLayout();
  // Laying out now, not on the next pass, means the new views have frames as soon as showItem or
  // an item edit returns.
  layoutIfNeeded();
}

// Lays out one side's items from its edge inwards; answers how far they reach from that edge.
double NavigationBar::placeItems(bool left) {
  // This is only called from layoutSubviews after it has checked that the item is alive, so the
  // lock here is not null-checked.
  auto item = item_.lock();
  double offset = kItemMargin;
  const auto& items = left ? item->leftItems() : item->rightItems();
  auto place = [&](View& view) {
    Size size = view.frame().size;
    // On the right, x counts back from the right edge. Example: width 320, offset 16 and a 40-wide
    // view give x = 264, and offset then becomes 56.
    const double x = left ? offset : bounds().width() - offset - size.width;
    view.setFrame({x, (bounds().height() - size.height) / 2, size.width, size.height});
    offset += size.width;
  };
  for (const auto& bar : items) {
    // A fixed space moves the offset by its width without placing anything.
    if (bar->isFixedSpace()) {
      offset += bar->width();
    } else if (bar->customView()) {
      place(*bar->customView());
    }
  }
  // The back button goes after any left items, sized to its title first because it was made
  // without a frame.
  if (left && backButton_) {
    backButton_->sizeToFit();
    place(*backButton_);
  }
  return offset;
}

void NavigationBar::layoutSubviews() {
  auto item = item_.lock();
  if (!item) return;
  const double left = placeItems(true);
  const double right = placeItems(false);
  // The title gets the same room on both sides of the centre. Example: width 320, left reaching 80
  // and right 60 give room = 320 − 2·80 = 160. A negative result is clamped to 0.
  const double room = std::max(0.0, bounds().width() - 2 * std::max(left, right));
  if (auto titleView = item->titleView()) {
    Size size = titleView->frame().size;
    titleView->setFrame(
        {(bounds().width() - size.width) / 2, (bounds().height() - size.height) / 2, size.width, size.height});
  } else {
    // The label is measured against the room and then clamped to it, so a long title cannot spill
    // over the items.
    Size size = titleLabel_->sizeThatFits({room, bounds().height()});
    size.width = std::min(size.width, room);
    titleLabel_->setFrame(
        {(bounds().width() - size.width) / 2, (bounds().height() - size.height) / 2, size.width, size.height});
  }
}

}  // namespace kit
