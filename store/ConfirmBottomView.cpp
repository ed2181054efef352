/*
 * Builds the pay bar at the bottom of the screen: a caption, a price label and a round pay button
 * in a 320 by 44 frame. Call registerInterfaceFile before the bar is loaded by kNibName, because
 * its factory is what wires the button to clickButtonPay. setPrice with a block stores the handler
 * that a tap calls with code 0. setPrice without a block changes only the text and keeps that
 * handler.
 */
#include "store/ConfirmBottomView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

const kit::Rect ConfirmBottomView::kNibFrame{0, 0, 320, 44};

void ConfirmBottomView::registerInterfaceFile() {
  kit::Nib::add(kNibName, [](const std::any&) {
    auto view = std::make_shared<ConfirmBottomView>();
    // The closure holds the view weakly, so the button's target does not keep the view alive, and
    // a tap that arrives after the view is gone does nothing.
    view->buttonPay_->addTarget(view.get(), "clickButtonPay:", [weak = std::weak_ptr(view)](kit::Control&) {
      if (auto alive = weak.lock()) alive->clickButtonPay();
    });
    return kit::Nib::Objects{std::move(view)};
  });
}

ConfirmBottomView::ConfirmBottomView() : kit::View(kNibFrame) {
  setBackgroundColor(kit::Color::white());
  auto caption = std::make_shared<kit::Label>(kit::Rect{15, 0, 60, 44});
  caption->setText("实付款:");
  caption->setFont(kit::Font::system(14));
  addSubview(caption);

  labelPrice_ = std::make_shared<kit::Label>(kit::Rect{75, 0, 125, 44});
  labelPrice_->setIdentifier("labelPrice");
  labelPrice_->setText("¥0");
  labelPrice_->setFont(kit::Font::boldSystem(16));
  labelPrice_->setTextColor(kit::Color::rgb(234, 103, 68));
  addSubview(labelPrice_);

  buttonPay_ = std::make_shared<kit::Button>(kit::Rect{210, 5, 100, 34});
  buttonPay_->setIdentifier("buttonPay");
  buttonPay_->setTitle("立即支付");
  buttonPay_->setTitleColor(kit::Color::white());
  buttonPay_->titleLabel()->setFont(kit::Font::system(15));
  buttonPay_->setBackgroundColor(kit::Color::rgb(78, 188, 156));
  addSubview(buttonPay_);
}

void ConfirmBottomView::awakeFromNib() {
  // Half the height makes the ends fully round: the 34-high button gets radius 17.
  buttonPay_->layer().cornerRadius = buttonPay_->frame().height() / 2;
}

void ConfirmBottomView::setPrice(const std::string& price, Block block) {
  myBlock_ = std::move(block);
  setPrice(price);
}

void ConfirmBottomView::setPrice(const std::string& price) {
  labelPrice_->setText(price);
}

void ConfirmBottomView::clickButtonPay() {
  if (myBlock_) myBlock_(0);
}

}  // namespace shop
