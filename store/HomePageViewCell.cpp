/*
 * Builds and fills the product tile for the home and search grids. registerInterfaceFile adds a
 * factory that makes the tile and its cover, awakeFromNib styles the border and creates the four
 * labels, and updateConstraints pins those labels over the cover. setCellContentsWithImage is
 * called on each use of the tile: it attaches the cover's tap recognizer once, loads the cover and
 * hands the three price labels to PriceText. A tap reaches the stored block through
 * gotoProductDetialBtnClicked, which always passes it 1.
 */
#include "store/HomePageViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Pins.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "services/NetWorkHelper.h"
#include "services/imageAddressAtWidth.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"

namespace shop {

namespace {

const kit::Color kTileBorder = kit::Color::rgb(149, 149, 149);

// Gives every tile label the same set of properties, each limited to one line.
void styleLabel(kit::Label& label, const std::string& identifier, const kit::Font& font, const kit::Color& background,
                const kit::Color& textColor, kit::TextAlignment alignment) {
  label.setIdentifier(identifier);
  label.setFont(font);
  label.setBackgroundColor(background);
  label.setTextColor(textColor);
  label.setTextAlignment(alignment);
  label.setNumberOfLines(1);
}

}  // namespace

// The tile of the 320-point design; the grids give it its size.
const kit::Rect HomePageViewCell::kNibFrame{0, 0, 152.5, 110};

void HomePageViewCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName,
      [](const std::any&) {
        auto cell = std::make_shared<HomePageViewCell>();
        cell->setFrame(kNibFrame);
        auto cover = std::make_shared<kit::ImageView>(kNibFrame);
        // The cover starts at the full tile frame, and the mask keeps it filling the tile when a
        // grid gives the tile another size.
        cover->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);
        cell->contentView()->addSubview(cover);
        // awakeFromNib styles imageGoods_, so the cover has to be stored here before the tile
        // wakes.
        cell->setImageGoods(std::move(cover));
        return kit::Nib::Objects{std::move(cell)};
      },
      kNibName);
}

HomePageViewCell::HomePageViewCell() : kit::CollectionViewCell(kNibFrame, kNibName) {}

// Expects imageGoods_ to be set already, as the interface file's factory does.
void HomePageViewCell::awakeFromNib() {
  kit::CollectionViewCell::awakeFromNib();
  layer().borderWidth = 0.5;
  layer().borderColor = kTileBorder;
  // Clipping keeps anything placed past the tile's bounds from showing.
  setClipsToBounds(true);

  imageGoods_->setIdentifier("imageGoods");
  imageGoods_->layer().borderWidth = 0.5;
  imageGoods_->layer().borderColor = kTileBorder;
  imageGoods_->setContentMode(kit::ContentMode::AspectFill);
  imageGoods_->setClipsToBounds(true);

  labelNewPrice_ = std::make_shared<kit::Label>();
  styleLabel(*labelNewPrice_, "labelNewPrice", kit::Font::boldSystem(16), kit::Color::clear(),
             kit::Color::rgb(234, 103, 68), kit::TextAlignment::Right);
  addSubview(labelNewPrice_);

  labelOldPrice_ = std::make_shared<ICLineLabel>();
  styleLabel(*labelOldPrice_, "labelOldPrice", kit::Font::system(12), kit::Color::clear(),
             kit::Color::rgb(150, 163, 173), kit::TextAlignment::Right);
  addSubview(labelOldPrice_);

  labelDiscount_ = std::make_shared<kit::Label>();
  styleLabel(*labelDiscount_, "labelDiscount", kit::Font::boldSystem(12), kit::Color::rgb(251, 147, 21),
             kit::Color::black(), kit::TextAlignment::Center);
  addSubview(labelDiscount_);

  labelPresell_ = std::make_shared<kit::Label>();
  styleLabel(*labelPresell_, "labelPresell", kit::Font::system(12), kit::Color::black(), kit::Color::white(),
             kit::TextAlignment::Center);
  // The badge text is fixed here; each later fill only shows or hides the badge.
  labelPresell_->setText("预售");
  addSubview(labelPresell_);
}

void HomePageViewCell::updateConstraints() {
  kit::CollectionViewCell::updateConstraints();
  // New price 2 points above the bottom and 4 from the right; old price bottom-aligned with it and
  // ending 4 points to its left; discount badge in the top-left corner, 12 high with no width pin;
  // pre-sale badge 25 by 12, inset 4 from the bottom-left.
  labelNewPrice_->pins().bottom(anchor(kit::Edge::Bottom), -2).right(anchor(kit::Edge::Right), -4);
  labelOldPrice_->pins()
      .bottom(labelNewPrice_->anchor(kit::Edge::Bottom))
      .right(labelNewPrice_->anchor(kit::Edge::Left), -4);
  labelDiscount_->pins().top(anchor(kit::Edge::Top)).left(anchor(kit::Edge::Left)).height(12);
  labelPresell_->pins().bottom(anchor(kit::Edge::Bottom), -4).left(anchor(kit::Edge::Left), 4).width(25).height(12);
}

void HomePageViewCell::setCellContentsWithImage(const Text& image, const Text& oldPrice, const Text& newPrice,
                                                const std::string& isPresell, Block block) {
  if (block) myBlock_ = std::move(block);
  // Tiles are reused, so the recognizer is made only on the first fill; later fills can only
  // replace the block it ends up calling.
  if (!tap_) {
    tap_ = std::make_shared<kit::TapGestureRecognizer>();
    // The action holds the tile weakly, so the recognizer on the cover does not keep the tile
    // alive; a tap after the tile is gone does nothing.
    tap_->addTarget(this, "gotoProductDetialBtnClicked",
                    [weak = std::weak_ptr(std::static_pointer_cast<HomePageViewCell>(shared_from_this()))](
                        kit::GestureRecognizer&) {
                      if (auto cell = weak.lock()) cell->gotoProductDetialBtnClicked();
                    });
    imageGoods_->addGestureRecognizer(tap_);
  }
  imageGoods_->setUserInteractionEnabled(true);
  loadCover(image);
  PriceText::showPrices(*labelOldPrice_, *labelNewPrice_, *labelDiscount_, oldPrice, newPrice,
                        PriceText::DiscountStyle::Tile);
  // Only the exact string "0" hides the badge; any other value, the empty string included, shows
  // it.
  labelPresell_->setHidden(isPresell == "0");
}

void HomePageViewCell::gotoProductDetialBtnClicked() {
  // With no block stored, a tap does nothing.
  if (myBlock_) myBlock_(1);
}

void HomePageViewCell::loadCover(const Text& image) {
  // Asks for the cover at device pixels: a cover 152.5 points wide on a scale-2 screen requests
  // 305. A missing image address is passed on as an empty string, encoded like any other.
  const double pixelWidth = imageGoods_->frame().width() * kit::Screen::main().scale();
  imageGoods_->setImageUrl(imageAddressAtWidth(NetWorkHelper::encodingString(image.value_or("")), pixelWidth));
}

}  // namespace shop
