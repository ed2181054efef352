/*
 * A table cell built in code. Its button calls clickButtonModify, which runs the block handed in
 * with the row's content. registerInterfaceFile adds a factory under the cell's name that creates
 * a cell and wires its button through a weak pointer, so the wiring does not keep the cell alive.
 * setButtonType recolours and retitles the button.
 */
#include "account/AccountSafeCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

// The layout is drawn for a 320 by 51 cell. The button's LeftMargin autoresizing keeps it at the
// right edge when the cell is wider.
const kit::Rect AccountSafeCell::kNibFrame{0, 0, 320, 51};

void AccountSafeCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName,
      [](const std::any&) {
        auto cell = std::make_shared<AccountSafeCell>();
        cell->buttonModify_->addTarget(cell.get(), "clickButtonModify:", [weak = std::weak_ptr(cell)](kit::Control&) {
          if (auto alive = weak.lock()) alive->clickButtonModify();
        });
        return kit::Nib::Objects{std::move(cell)};
      },
      kNibName);
}

AccountSafeCell::AccountSafeCell() : kit::TableViewCell(kNibFrame, kNibName) {
  auto& content = *contentView();
  labelTitle_ = std::make_shared<kit::Label>(kit::Rect{15, 7, 200, 20});
  labelTitle_->setIdentifier("labelTitle");
  labelTitle_->setFont(kit::Font::system(15));
  labelTitle_->setTextColor(kit::Color::rgb(75, 76, 78));
  content.addSubview(labelTitle_);

  labelTip_ = std::make_shared<kit::Label>(kit::Rect{15, 28, 220, 16});
  labelTip_->setIdentifier("labelTip");
  labelTip_->setFont(kit::Font::system(12));
  labelTip_->setTextColor(kit::Color::rgb(149, 149, 149));
  content.addSubview(labelTip_);

  buttonModify_ = std::make_shared<kit::Button>(kit::Rect{245, 11, 60, 29}, kit::ButtonType::Custom);
  buttonModify_->setIdentifier("buttonModify");
  buttonModify_->setAutoresizingMask(kit::Autoresize::LeftMargin);
  buttonModify_->setTitleColor(kit::Color::white());
  buttonModify_->titleLabel()->setFont(kit::Font::system(14));
  buttonModify_->layer().cornerRadius = 4;
  buttonModify_->setClipsToBounds(true);
  content.addSubview(buttonModify_);
}

void AccountSafeCell::setCellContentWithTitle(const std::string& title, const std::string& tip, Block block) {
  myBlock_ = std::move(block);
  labelTitle_->setText(title);
  labelTip_->setText(tip);
}

void AccountSafeCell::setButtonType(int type) {
  // Any non-zero type shows the orange "绑定" look.
  if (type != 0) {
    buttonModify_->setBackgroundColor(kit::Color::rgb(251, 146, 21));
    buttonModify_->setTitleColor(kit::Color::white());
    buttonModify_->setTitle("绑定");
    return;
  }
  // The title colour needs no reset here; both looks use white, which the constructor already set.
  buttonModify_->setBackgroundColor(kit::Color::rgb(79, 188, 157));
  buttonModify_->setTitle("修改");
}

void AccountSafeCell::clickButtonModify() {
  // With no block set, a tap does nothing.
  if (myBlock_) myBlock_();
}

}  // namespace shop
