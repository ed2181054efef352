/*
 * Registers a builder making an empty 320 by 34 row under kNibName, also the constructor's name.
 */
#include "store/NewsTableViewCell.h"

#include "platform/ui/Nib.h"

namespace shop {

void NewsTableViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return kit::Nib::Objects{std::make_shared<NewsTableViewCell>()}; }, kNibName);
}

NewsTableViewCell::NewsTableViewCell() : kit::TableViewCell(kit::Rect{0, 0, 320, 34}, kNibName) {}

}  // namespace shop
