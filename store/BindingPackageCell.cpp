/*
 * Builds the two row layouts of the bundle and DLC list in code and registers them as the objects
 * of one interface file. makePackageCell lays out a name, a current price, a struck old price and
 * a badge on a 55-point row, and the two variants differ only in the name's width. awakeFromNib
 * then styles the badge and struck price, and setCellContentWithName fills the labels, leaving
 * PriceText to set both prices and the badge.
 */
#include "store/BindingPackageCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "store/GoodsDetailSubview.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

constexpr double kPackageRowHeight = 55;

template <class T>
std::shared_ptr<T> addPackageLabel(kit::TableViewCell& cell, const std::string& identifier, const kit::Rect& frame,
                                   const kit::Font& font, const kit::Color& color, kit::Autoresize mask) {
  // Labels go on the content view, not the cell, and get a clear background so the white content
  // shows through.
  auto label = addGoodsDetailSubview<T>(*cell.contentView(), identifier, frame, mask);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

std::shared_ptr<BindingPackageCell> makePackageCell(const std::string& reuseIdentifier, double nameWidth) {
  auto cell = std::make_shared<BindingPackageCell>(kit::Rect{0, 0, kDesignWidth, kPackageRowHeight}, reuseIdentifier);
  auto& content = *cell->contentView();
  content.setBackgroundColor(kit::Color::white());
  // Half-point separator on the bottom edge; the top-margin mask keeps it at the bottom if the row
  // grows taller.
  auto line = std::make_shared<kit::View>(kit::Rect{0, kPackageRowHeight - 0.5, kDesignWidth, 0.5});
  line->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::TopMargin);
  line->setBackgroundColor(kit::Color::rgb(210, 210, 210));
  content.addSubview(line);
  cell->setLabelName(addPackageLabel<kit::Label>(*cell, "labelName", {15, 0, nameWidth, kPackageRowHeight},
                                                 kit::Font::system(14), kit::Color::rgb(75, 76, 78),
                                                 kit::Autoresize::Width));
  // The right edge sits at kDesignWidth - 15, mirroring the name's 15-point left inset; the
  // left-margin mask keeps it pinned right as the row widens.
  auto price = addPackageLabel<kit::Label>(*cell, "labelNowPrice", {kDesignWidth - 85, 0, 70, kPackageRowHeight},
                                           kit::Font::boldSystem(15), kit::Color::rgb(234, 103, 68),
                                           kit::Autoresize::LeftMargin);
  price->setTextAlignment(kit::TextAlignment::Right);
  cell->setLabelNowPrice(std::move(price));
  // The struck price sits under the badge in the same 60-point column (badge y 3 to 18, price y 19
  // to 37) and ends at kDesignWidth - 90, 5 points before the current price.
  cell->setLabelOldPrice(addPackageLabel<ICLineLabel>(*cell, "labelOldPrice", {kDesignWidth - 150, 19, 60, 18},
                                                      kit::Font::system(12), kit::Color::rgb(150, 163, 173),
                                                      kit::Autoresize::LeftMargin));
  auto badge = addPackageLabel<kit::Label>(*cell, "labelOFF", {kDesignWidth - 150, 3, 60, 15},
                                           kit::Font::boldSystem(11), kit::Color::black(), kit::Autoresize::LeftMargin);
  badge->setBackgroundColor(kit::Color::rgb(251, 147, 21));
  badge->setTextAlignment(kit::TextAlignment::Center);
  cell->setLabelOFF(std::move(badge));
  return cell;
}

std::shared_ptr<BindingPackageCell> discounted() {
  return makePackageCell(BindingPackageCell::kDiscounted, 150);
}

// Equal prices leave the struck price and the badge empty, so the name may run further.
std::shared_ptr<BindingPackageCell> plain() {
  return makePackageCell(BindingPackageCell::kPlain, 210);
}

}  // namespace

void BindingPackageCell::registerInterfaceFile() {
  // Order matters: the list takes object 0 for discounted items and object 1 for equal prices, so
  // swapping these swaps the layouts. Each load builds new cells.
  kit::Nib::add(kNibName, [](const std::any&) { return kit::Nib::Objects{discounted(), plain()}; });
}

void BindingPackageCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  labelOFF_->layer().cornerRadius = 3;
  labelOldPrice_->setLineType(1);
}

void BindingPackageCell::setCellContentWithName(const Text& name, const std::string& off, const Text& oldPrice,
                                                const Text& nowPrice) {
  (void)off;
  labelName_->setText(name.value_or(""));
  PriceText::showPrices(*labelOldPrice_, *labelNowPrice_, *labelOFF_, oldPrice, nowPrice,
                        PriceText::DiscountStyle::Badge);
}

}  // namespace shop
