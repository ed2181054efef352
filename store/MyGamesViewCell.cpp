/*
 * Builds the my-games tile in code as a cover image that fills the cell, and registers that
 * builder under kNibName. awakeFromNib styles the cover. Each fill sets the cover's address and
 * the block that a tap on the cover calls.
 */
#include "store/MyGamesViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "services/NetWorkHelper.h"

namespace shop {

// The tile of the 320-point design; the grid gives it its size.
const kit::Rect MyGamesViewCell::kNibFrame{0, 0, 146.5, 90};

kit::Nib::Objects MyGamesViewCell::build() {
  auto cell = std::make_shared<MyGamesViewCell>();
  auto cover = std::make_shared<kit::ImageView>(kNibFrame);
  // Because the cover resizes with the cell, the grid's item size, not kNibFrame, decides the
  // cover's size.
  cover->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);
  cell->contentView()->addSubview(cover);
  cell->setImageGoods(std::move(cover));
  return {std::move(cell)};
}

void MyGamesViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

MyGamesViewCell::MyGamesViewCell() : kit::CollectionViewCell(kNibFrame, kNibName) {}

void MyGamesViewCell::awakeFromNib() {
  kit::CollectionViewCell::awakeFromNib();
  imageGoods_->setIdentifier("imageGoods");
  imageGoods_->layer().borderWidth = 0.5;
  imageGoods_->layer().borderColor = kit::Color::rgb(33, 84, 84);
  imageGoods_->setClipsToBounds(true);
  imageGoods_->setContentMode(kit::ContentMode::AspectFill);
}

void MyGamesViewCell::setCellContentsWithImage(const std::optional<std::string>& image, Block block) {
  if (block) myBlock_ = std::move(block);
  // One recogniser however often the tile is filled, so a tap calls the block once.
  if (!tap_) {
    tap_ = std::make_shared<kit::TapGestureRecognizer>();
    tap_->addTarget(
        this, "gotoProductDetialBtnClicked",
        [weak = std::weak_ptr(std::static_pointer_cast<MyGamesViewCell>(shared_from_this()))](kit::GestureRecognizer&) {
          if (auto cell = weak.lock()) cell->gotoProductDetialBtnClicked();
        });
    imageGoods_->addGestureRecognizer(tap_);
  }
  imageGoods_->setUserInteractionEnabled(true);
  // A missing address is turned into an empty string before encodingString.
  imageGoods_->setImageUrl(NetWorkHelper::encodingString(image.value_or("")));
}

void MyGamesViewCell::gotoProductDetialBtnClicked() {
  // Always passes 1, and does nothing while no block is set.
  if (myBlock_) myBlock_(1);
}

}  // namespace shop
