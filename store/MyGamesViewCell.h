#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Nib.h"

namespace kit {
class ImageView;
class TapGestureRecognizer;
}  // namespace kit

namespace shop {

// A tile of my games: the cover; a tap on it calls the tile's block.
class MyGamesViewCell : public kit::CollectionViewCell {
 public:
  using Block = std::function<void(int)>;

  static constexpr char kNibName[] = "MyGamesViewCell";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  MyGamesViewCell();

  std::string kind() const override { return "MyGamesViewCell"; }

  void awakeFromNib() override;
  // An empty block keeps the one stored.
  void setCellContentsWithImage(const std::optional<std::string>& image, Block block);
  void gotoProductDetialBtnClicked();

  const std::shared_ptr<kit::ImageView>& imageGoods() const { return imageGoods_; }
  void setImageGoods(std::shared_ptr<kit::ImageView> imageView) { imageGoods_ = std::move(imageView); }
  const Block& myBlock() const { return myBlock_; }
  void setMyBlock(Block block) { myBlock_ = std::move(block); }

 private:
  static kit::Nib::Objects build();

  std::shared_ptr<kit::ImageView> imageGoods_;
  Block myBlock_;
  std::shared_ptr<kit::TapGestureRecognizer> tap_;
};

}  // namespace shop
