/*
 * Builds bar items through two factories; each sets only its own fields, so a custom-view item
 * keeps zero width and a fixed space keeps a null view.
 */
#include "platform/ui/BarButtonItem.h"

namespace kit {

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>();
  item->fixedSpace_ = true;
  item->width_ = width;
  return item;
}

}  // namespace kit
