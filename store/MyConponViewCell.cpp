/*
 * Builds the coupon row in code: a fixed amount, a name and an expiry label, plus a "使用" button,
 * none of them bound to any data. It registers that builder under kNibName, and awakeFromNib then
 * borders the button in the same orange as the amount.
 */
#include "store/MyConponViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

namespace {

const kit::Color kCouponOrange = kit::Color::rgb(249, 145, 45);

// Makes one label with its text, font and colour set, so build's three labels differ only in these
// arguments.
std::shared_ptr<kit::Label> couponLabel(const kit::Rect& frame, const std::string& text, const kit::Font& font,
                                        const kit::Color& color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setText(text);
  label->setFont(font);
  label->setTextColor(color);
  return label;
}

}  // namespace

const kit::Rect MyConponViewCell::kNibFrame{0, 0, 320, 74};

kit::Nib::Objects MyConponViewCell::build() {
  auto cell = std::make_shared<MyConponViewCell>();
  auto& content = *cell->contentView();
  content.addSubview(couponLabel({15, 10, 90, 30}, "¥10", kit::Font::boldSystem(24), kCouponOrange));
  content.addSubview(couponLabel({110, 12, 120, 20}, "优惠券", kit::Font::system(15), kit::Color::rgb(75, 76, 78)));
  content.addSubview(
      couponLabel({110, 40, 160, 18}, "有效期至 2015-12-31", kit::Font::system(12), kit::Color::rgb(149, 149, 149)));

  auto use = std::make_shared<kit::Button>(kit::Rect{245, 22, 60, 30});
  // Left-margin autoresizing keeps the button at the same distance from the right edge when the
  // row is wider than 320.
  use->setAutoresizingMask(kit::Autoresize::LeftMargin);
  use->setTitle("使用");
  use->setTitleColor(kCouponOrange);
  use->titleLabel()->setFont(kit::Font::system(14));
  content.addSubview(use);
  cell->setButtonUse(std::move(use));
  return {std::move(cell)};
}

void MyConponViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

MyConponViewCell::MyConponViewCell() : kit::TableViewCell(kNibFrame, kNibName) {}

void MyConponViewCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  // Needs buttonUse_ to be set already, as build does through setButtonUse.
  buttonUse_->setIdentifier("buttonUse");
  buttonUse_->layer().borderWidth = 0.5;
  buttonUse_->layer().borderColor = kCouponOrange;
}

}  // namespace shop
