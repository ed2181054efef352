#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "services/isPreSale.h"

namespace kit {
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace kit

namespace shop {

class ICLineLabel;

// The product tile of the home and search grids: the cover loaded at its own pixel width, the sale price, the
// struck list price, a discount badge and a pre-sale badge. A tap on the cover calls the tile's block.
class HomePageViewCell : public kit::CollectionViewCell {
 public:
  using Block = std::function<void(int)>;
  using Text = std::optional<std::string>;

  static constexpr char kNibName[] = "HomePageViewCell";
  static const kit::Rect kNibFrame;
  // Adds the interface file "HomePageViewCell": the tile with its cover filling it.
  static void registerInterfaceFile();

  HomePageViewCell();

  std::string kind() const override { return "HomePageViewCell"; }

  void awakeFromNib() override;
  void updateConstraints() override;

  // isPresell: "0" hides the pre-sale badge, anything else shows it. An empty block keeps the one stored.
  void setCellContentsWithImage(const Text& image, const Text& oldPrice, const Text& newPrice,
                                const std::string& isPresell, Block block);
  // A product record of the home or search grid: its cover, list price as the old price, sale price as the new,
  // and the pre-sale badge while its release date lies ahead.
  template <class Game>
  void setCellContentsWithGame(const Game& game, Block block) {
    setCellContentsWithImage(game.product_image, game.list_price, game.sale_price,
                             isPreSale(game.release_date) ? "1" : "0", std::move(block));
  }
  void gotoProductDetialBtnClicked();

  const std::shared_ptr<kit::ImageView>& imageGoods() const { return imageGoods_; }
  void setImageGoods(std::shared_ptr<kit::ImageView> imageView) { imageGoods_ = std::move(imageView); }
  const Block& myBlock() const { return myBlock_; }
  void setMyBlock(Block block) { myBlock_ = std::move(block); }
  const std::shared_ptr<ICLineLabel>& labelOldPrice() const { return labelOldPrice_; }
  void setLabelOldPrice(std::shared_ptr<ICLineLabel> label) { labelOldPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelNewPrice() const { return labelNewPrice_; }
  void setLabelNewPrice(std::shared_ptr<kit::Label> label) { labelNewPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelDiscount() const { return labelDiscount_; }
  void setLabelDiscount(std::shared_ptr<kit::Label> label) { labelDiscount_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelPresell() const { return labelPresell_; }
  void setLabelPresell(std::shared_ptr<kit::Label> label) { labelPresell_ = std::move(label); }

 private:
  void loadCover(const Text& image);

  std::shared_ptr<kit::ImageView> imageGoods_;
  Block myBlock_;
  std::shared_ptr<ICLineLabel> labelOldPrice_;
  std::shared_ptr<kit::Label> labelNewPrice_;
  std::shared_ptr<kit::Label> labelDiscount_;
  std::shared_ptr<kit::Label> labelPresell_;
  std::shared_ptr<kit::TapGestureRecognizer> tap_;
};

}  // namespace shop
