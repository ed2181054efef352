/*
 * Builds the order row cell in a 320 by 44 frame. Its name, kNibName, is used both as the
 * interface file and when the cell is built. The constructor adds four subviews to the content
 * view: a name label, an ICLineLabel for the old price, a price label and a half-point separator
 * line. setCellContentWithName fills only the name and the price.
 */
#include "store/ConfirmOrderCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"

namespace shop {

namespace {

std::shared_ptr<kit::Label> orderLabel(const kit::Rect& frame, const std::string& identifier, const kit::Color& color,
                                       kit::TextAlignment alignment) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setIdentifier(identifier);
  label->setFont(kit::Font::system(14));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

}  // namespace

const kit::Rect ConfirmOrderCell::kNibFrame{0, 0, 320, 44};

void ConfirmOrderCell::registerInterfaceFile() {
  // The third argument repeats kNibName, the same name the constructor passes to the cell base and
  // the one the controller later asks PlainTable::cell for.
  kit::Nib::add(
      kNibName, [](const std::any&) { return kit::Nib::Objects{std::make_shared<ConfirmOrderCell>()}; }, kNibName);
}

ConfirmOrderCell::ConfirmOrderCell() : kit::TableViewCell(kNibFrame, kNibName) {
  const auto& content = contentView();
  labelName_ = orderLabel({15, 0, 200, 43}, "labelName", kit::Color::rgb(51, 51, 51), kit::TextAlignment::Left);
  content->addSubview(labelName_);
  labelOldPrice_ = std::make_shared<ICLineLabel>(kit::Rect{150, 0, 70, 43});
  labelOldPrice_->setIdentifier("labelOldPrice");
  labelOldPrice_->setFont(kit::Font::system(12));
  labelOldPrice_->setTextColor(kit::Color::rgb(150, 163, 173));
  labelOldPrice_->setTextAlignment(kit::TextAlignment::Right);
  content->addSubview(labelOldPrice_);
  labelPrice_ = orderLabel({220, 0, 85, 43}, "labelPrice", kit::Color::rgb(234, 103, 68), kit::TextAlignment::Right);
  content->addSubview(labelPrice_);
  // The line sits at y 43.5 with a height of 0.5, filling the last half point of the 44-high row,
  // under the 43-high labels.
  viewLine_ = std::make_shared<kit::View>(kit::Rect{15, 43.5, 305, 0.5});
  viewLine_->setIdentifier("viewLine");
  viewLine_->setBackgroundColor(kit::Color::rgb(210, 210, 210));
  content->addSubview(viewLine_);
}

void ConfirmOrderCell::setCellContentWithName(const std::string& name, const std::string& price) {
  labelName_->setText(name);
  // The price is formatted by PriceText::price; the name is shown exactly as given.
  labelPrice_->setText(PriceText::price(price));
}

}  // namespace shop
