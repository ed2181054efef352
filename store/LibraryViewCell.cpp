/*
 * Builds the library menu's row in code and registers that builder under kNibName, so the row
 * loads like an interface file. build hands the band and the title to setOutlets, and
 * setCellContentsWithType then colours and fills them.
 */
#include "store/LibraryViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

const kit::Rect LibraryViewCell::kNibFrame{0, 0, 320, 47};

kit::Nib::Objects LibraryViewCell::build() {
  auto cell = std::make_shared<LibraryViewCell>();
  // The band leaves 10 points on each side and 5 above and below: 10 + 300 + 10 = 320 wide and 5 +
  // 37 + 5 = 47 tall, matching kNibFrame. Width autoresizing keeps those margins when the row is
  // wider.
  auto band = std::make_shared<kit::View>(kit::Rect{10, 5, 300, 37});
  band->setAutoresizingMask(kit::Autoresize::Width);
  band->layer().cornerRadius = 4;
  auto title = std::make_shared<kit::Label>(kit::Rect{15, 0, 270, 37});
  title->setAutoresizingMask(kit::Autoresize::Width);
  title->setFont(kit::Font::system(15));
  title->setTextColor(kit::Color::white());
  band->addSubview(title);
  cell->contentView()->addSubview(band);
  cell->setOutlets(std::move(band), std::move(title));
  return {std::move(cell)};
}

void LibraryViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

LibraryViewCell::LibraryViewCell() : kit::TableViewCell(kNibFrame, kNibName) {}

void LibraryViewCell::setOutlets(std::shared_ptr<kit::View> background, std::shared_ptr<kit::Label> title) {
  viewBackground_ = std::move(background);
  viewBackground_->setIdentifier("viewBackground");
  labelTitle_ = std::move(title);
  labelTitle_->setIdentifier("labelTitle");
}

void LibraryViewCell::setCellContentsWithType(int type, const std::string& title) {
  // This dereferences both outlets, so setOutlets must have run first, as build does.
  viewBackground_->setBackgroundColor(type == 0 ? kit::Color::rgb(249, 145, 45) : kit::Color::rgb(84, 187, 157));
  labelTitle_->setText(title);
}

}  // namespace shop
