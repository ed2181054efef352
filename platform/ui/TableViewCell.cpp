/*
 * Makes table rows with a default 320x44 frame and a content view that narrows when an accessory
 * mark is shown. describe appends the mark's word to the base description.
 */
#include "platform/ui/TableViewCell.h"

namespace kit {

TableViewCell::TableViewCell(std::string reuseIdentifier)
    : TableViewCell({0, 0, 320, 44}, std::move(reuseIdentifier)) {}

TableViewCell::TableViewCell(const Rect& frame, std::string reuseIdentifier)
    : ReusableCell(frame, std::move(reuseIdentifier), "TableViewCellContentView") {}

std::string TableViewCell::describe() const {
  std::string text = ReusableCell::describe();
  auto add = [&](const char* word) { text += (text.empty() ? "" : " ") + std::string(word); };
  if (accessory_ == CellAccessory::DisclosureIndicator) add("disclosure");
  if (accessory_ == CellAccessory::Checkmark) add("checkmark");
  return text;
}

void TableViewCell::setAccessoryType(CellAccessory accessory) {
  accessory_ = accessory;
  // The mark's 33 points come off the right: a 320-wide cell with a checkmark gets a 287-wide
  // content view.
  const double width = bounds().width() - (accessory == CellAccessory::None ? 0 : kAccessoryWidth);
  contentView()->setFrame({0, 0, width, bounds().height()});
}

}  // namespace kit
