/*
 * Builds the buy-success row in code: a 44-point title label with a half-point separator below it.
 * It also registers a factory, so the interface file yields a new cell on each load.
 */
#include "store/BuySuccessCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

void BuySuccessCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return kit::Nib::Objects{std::make_shared<BuySuccessCell>()}; }, kNibName);
}

BuySuccessCell::BuySuccessCell() : kit::TableViewCell(kit::Rect{0, 0, 320, 44}, kNibName) {
  labelTitle_ = std::make_shared<kit::Label>(kit::Rect{15, 0, 290, 43});
  labelTitle_->setIdentifier("labelTitle");
  labelTitle_->setFont(kit::Font::system(15));
  labelTitle_->setTextColor(kit::Color::rgb(51, 51, 51));
  labelTitle_->setBackgroundColor(kit::Color::clear());
  contentView()->addSubview(labelTitle_);
  // The title ends at y 43, and the line fills 43.5 to 44, starting at the title's 15-point inset
  // and running to x 320.
  viewLine_ = std::make_shared<kit::View>(kit::Rect{15, 43.5, 305, 0.5});
  viewLine_->setIdentifier("viewLine");
  viewLine_->setBackgroundColor(kit::Color::rgb(210, 210, 210));
  contentView()->addSubview(viewLine_);
}

void BuySuccessCell::setCellContentWithTitle(const std::string& title) {
  labelTitle_->setText(title);
}

}  // namespace shop
