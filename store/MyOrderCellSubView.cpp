/*
 * Builds one game line in code in place of an interface file. build makes the view at kNibFrame
 * and adds two labels: a name label on the left that widens with the line, and a right-aligned
 * price label held to the right edge. registerInterfaceFile makes the builder loadable under
 * kNibName. awakeFromNib adds the border and tags both labels, and it dereferences them, so build
 * must store them through the setters first.
 */
#include "store/MyOrderCellSubView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "ui/PriceText.h"

namespace shop {

// A game line of the 320-point design; the row gives it its width.
const kit::Rect MyOrderCellSubView::kNibFrame{0, 0, 288, 30};

kit::Nib::Objects MyOrderCellSubView::build() {
  auto line = std::make_shared<MyOrderCellSubView>();
  line->setFrame(kNibFrame);
  line->setBackgroundColor(kit::Color::white());

  auto name = std::make_shared<kit::Label>(kit::Rect{8, 0, 190, 30});
  // The Width mask gives the name whatever the line gains. fillGames sets lines to the screen
  // width minus 32.
  name->setAutoresizingMask(kit::Autoresize::Width);
  name->setFont(kit::Font::system(14));
  name->setTextColor(kit::Color::rgb(75, 76, 78));
  line->addSubview(name);
  line->setLabelName(std::move(name));

  auto price = std::make_shared<kit::Label>(kit::Rect{200, 0, 80, 30});
  // LeftMargin keeps the price's right gap fixed: 200 + 80 = 280 in a 288-wide line leaves 8
  // points, at any width.
  price->setAutoresizingMask(kit::Autoresize::LeftMargin);
  price->setFont(kit::Font::system(14));
  price->setTextColor(kit::Color::rgb(234, 103, 68));
  price->setTextAlignment(kit::TextAlignment::Right);
  line->addSubview(price);
  line->setLabelPrice(std::move(price));
  return {std::move(line)};
}

void MyOrderCellSubView::registerInterfaceFile() {
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void MyOrderCellSubView::awakeFromNib() {
  kit::View::awakeFromNib();
  layer().borderWidth = 1;
  layer().borderColor = kit::Color::rgb(60, 102, 183);
  labelName_->setIdentifier("labelName");
  labelPrice_->setIdentifier("labelPrice");
}

void MyOrderCellSubView::setViewContentWithName(const std::optional<std::string>& name,
                                                const std::optional<std::string>& price) {
  // A missing name shows blank. The price text, present or not, is formatted by PriceText.
  labelName_->setText(name.value_or(""));
  labelPrice_->setText(PriceText::price(price));
}

}  // namespace shop
