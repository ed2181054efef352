/*
 * Builds the cart's bottom bar in code and registers it under kNibName. Frames are laid out for a
 * 320-point bar and resized by their autoresizing masks. awakeFromNib depends on the three
 * subviews that build assigns. It connects the two buttons to clickButtonSelect and
 * clickButtonClearing, which forward to the callbacks the cart sets.
 */
#include "store/ShoppingCartBottomView.h"

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "ui/ICImageHelper.h"
#include "ui/PriceText.h"

namespace shop {

namespace {

const kit::Color kOrange = kit::Color::rgb(251, 147, 21);

// Plain 15-point labels with a clear background.
std::shared_ptr<kit::Label> barLabel(const kit::Rect& frame, const std::string& text, const kit::Color& color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setText(text);
  label->setFont(kit::Font::system(15));
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

}  // namespace

// The bar of the 320-point design; the cart gives it the screen's width.
const kit::Rect ShoppingCartBottomView::kNibFrame{0, 0, 320, 44};

kit::Nib::Objects ShoppingCartBottomView::build() {
  auto bar = std::make_shared<ShoppingCartBottomView>();
  bar->setFrame(kNibFrame);
  bar->setBackgroundColor(kit::Color::white());

  // In the 320-point layout the toggle covers 6–36, "全选" 36–72, "合计:" 80–140, the price 122–220
  // and the checkout button 224–310, leaving a 10-point right margin.
  auto selectAll = std::make_shared<kit::Button>(kit::Rect{6, 7, 30, 30});
  bar->addSubview(selectAll);
  bar->setButtonSelectAll(std::move(selectAll));
  bar->addSubview(barLabel({36, 12, 36, 20}, "全选", kit::Color::rgb(75, 76, 78)));
  bar->addSubview(barLabel({80, 12, 60, 20}, "合计:", kit::Color::rgb(75, 76, 78)));

  auto price = barLabel({122, 12, 98, 20}, "", kOrange);
  // Extra width goes entirely to the price label, while the checkout button keeps its right
  // margin. On a 375-point bar the price becomes 153 wide and the button moves to x 279.
  price->setAutoresizingMask(kit::Autoresize::Width);
  bar->addSubview(price);
  bar->setLabelPrice(std::move(price));

  auto clearing = std::make_shared<kit::Button>(kit::Rect{224, 6, 86, 32});
  clearing->setAutoresizingMask(kit::Autoresize::LeftMargin);
  clearing->setBackgroundColor(kOrange);
  clearing->setTitle("结算");
  clearing->setTitleColor(kit::Color::white());
  clearing->titleLabel()->setFont(kit::Font::system(16));
  bar->addSubview(clearing);
  bar->setButtonClearing(std::move(clearing));
  return {std::move(bar)};
}

void ShoppingCartBottomView::registerInterfaceFile() {
  // The argument given to the loader is ignored; every load builds a new bar.
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void ShoppingCartBottomView::awakeFromNib() {
  kit::View::awakeFromNib();
  // Held weakly so the bar's own buttons do not keep it alive. This requires the bar to be owned
  // by a shared_ptr.
  const std::weak_ptr weak = std::static_pointer_cast<ShoppingCartBottomView>(shared_from_this());
  buttonSelectAll_->setIdentifier("buttonSelectAll");
  buttonSelectAll_->addTarget(this, "clickButtonSelect", [weak](kit::Control&) {
    if (auto bar = weak.lock()) bar->clickButtonSelect();
  });
  buttonSelectAll_->setImage(ICImageHelper::getImageCircleWithColor(kit::Color::rgb(150, 162, 174)));
  buttonSelectAll_->setImage(kit::Image::named("shoppingcar_select"), kit::ControlState::Selected);

  labelPrice_->setIdentifier("labelPrice");
  buttonClearing_->setIdentifier("buttonClearing");
  buttonClearing_->addTarget(this, "clickButtonClearing", [weak](kit::Control&) {
    if (auto bar = weak.lock()) bar->clickButtonClearing();
  });
  // Half of the 32-point height gives the checkout button fully rounded ends.
  buttonClearing_->layer().cornerRadius = buttonClearing_->frame().height() / 2;
}

void ShoppingCartBottomView::clickButtonSelect() {
  // The state is flipped before the callback, so the callback receives the new state. If no
  // callback is set, the tap only changes the look.
  buttonSelectAll_->setSelected(!buttonSelectAll_->isSelected());
  if (clickSelectBt_) clickSelectBt_(buttonSelectAll_->isSelected());
}

void ShoppingCartBottomView::clickButtonClearing() {
  if (clickClearingBt_) clickClearingBt_();
}

void ShoppingCartBottomView::setViewContentWithAllPrice(const std::string& allPrice) {
  labelPrice_->setText(PriceText::price(allPrice));
}

// Lets the cart update the toggle to match its marks without reentering clickSelectBt_.
void ShoppingCartBottomView::setSelectButton(bool selected) {
  buttonSelectAll_->setSelected(selected);
}

}  // namespace shop
