/*
 * Builds the order footer in a 320 by 200 frame from three rows: the payment-method buttons, the
 * coupon row with its code field, and the goods and discount amounts. The registered factory
 * connects all five buttons to their click methods through weak pointers. Each click method
 * forwards one integer code through send to the handler stored by the four-argument
 * setOrderContentWithGoodsPrice: 0 for ZFB, 1 for WX, 2 for the coupon list, 3 to use the code and
 * 4 to cancel. After loading, awakeFromNib restyles the payment buttons, and choosePaymentButton
 * swaps which of the two is filled.
 */
#include "store/ConfirmOrderBottomView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"

namespace shop {

namespace {

const kit::Color kPaymentGreen = kit::Color::rgb(78, 188, 156);
const kit::Color kLabelText = kit::Color::rgb(51, 51, 51);

// Every plain label made here shares font 14, one text color and a clear background; only the
// frame, text and alignment vary.
std::shared_ptr<kit::Label> payLabel(const kit::Rect& frame, const std::string& text, kit::TextAlignment alignment) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setText(text);
  label->setFont(kit::Font::system(14));
  label->setTextColor(kLabelText);
  label->setTextAlignment(alignment);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

// Buttons start with a green title and no border; outline adds one for the buttons that need it.
std::shared_ptr<kit::Button> payButton(const kit::Rect& frame, const std::string& title,
                                       const std::string& identifier) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setIdentifier(identifier);
  button->setTitle(title);
  button->setTitleColor(kPaymentGreen);
  button->titleLabel()->setFont(kit::Font::system(14));
  return button;
}

// A 1-point green border on a clear background: this is the unselected look, which
// choosePaymentButton also restores on the other button.
void outline(kit::Button& button) {
  button.layer().borderColor = kPaymentGreen;
  button.layer().borderWidth = 1;
  button.setBackgroundColor(kit::Color::clear());
}

using Action = void (ConfirmOrderBottomView::*)();

// Binds a button to a member action. The weak pointer lets the view be destroyed while the
// button's target still holds the closure; a late tap is then dropped.
void connectPayAction(kit::Button& button, const std::shared_ptr<ConfirmOrderBottomView>& view, const char* name,
                      Action action) {
  button.addTarget(view.get(), name, [weak = std::weak_ptr(view), action](kit::Control&) {
    if (auto alive = weak.lock()) std::invoke(action, *alive);
  });
}

}  // namespace

const kit::Rect ConfirmOrderBottomView::kNibFrame{0, 0, 320, 200};

void ConfirmOrderBottomView::registerInterfaceFile() {
  // Actions are connected here and not in the constructor, because the weak pointer needs the
  // shared_ptr that owns the view, and that pointer does not exist yet during construction.
  kit::Nib::add(kNibName, [](const std::any&) {
    auto view = std::make_shared<ConfirmOrderBottomView>();
    connectPayAction(*view->buttonZFB_, view, "clickButtonZFB:", &ConfirmOrderBottomView::clickButtonZFB);
    connectPayAction(*view->buttonWX_, view, "clickButtonWX:", &ConfirmOrderBottomView::clickButtonWX);
    connectPayAction(*view->buttonSelectCoupon_, view,
                     "clickButtonSelectCoupon:", &ConfirmOrderBottomView::clickButtonSelectCoupon);
    connectPayAction(*view->buttonSure_, view, "clickButtonSure:", &ConfirmOrderBottomView::clickButtonSure);
    connectPayAction(*view->buttonCancel_, view, "clickButtonCancel:", &ConfirmOrderBottomView::clickButtonCancel);
    return kit::Nib::Objects{std::move(view)};
  });
}

ConfirmOrderBottomView::ConfirmOrderBottomView() : kit::View(kNibFrame) {
  buildPaymentButtons();
  buildCouponRow();
  buildAmounts();
}

void ConfirmOrderBottomView::buildPaymentButtons() {
  // The WX button sits left of ZFB; both are 30 high at y 38, which awakeFromNib uses for their
  // corner radius.
  addSubview(payLabel({15, 10, 100, 20}, "支付方式", kit::TextAlignment::Left));
  buttonWX_ = payButton({15, 38, 90, 30}, "微信支付", "buttonWX");
  addSubview(buttonWX_);
  buttonZFB_ = payButton({115, 38, 90, 30}, "支付宝", "buttonZFB");
  addSubview(buttonZFB_);
}

void ConfirmOrderBottomView::buildCouponRow() {
  labelCouponNum_ = payLabel({15, 80, 200, 20}, "", kit::TextAlignment::Left);
  labelCouponNum_->setIdentifier("labelCouponNum");
  addSubview(labelCouponNum_);
  buttonSelectCoupon_ = payButton({215, 80, 90, 20}, "我的优惠券", "buttonSelectCoupon");
  // Right alignment keeps the title against the row's right edge at x 305, in line with the
  // amounts below.
  buttonSelectCoupon_->setContentHorizontalAlignment(kit::HorizontalAlignment::Right);
  addSubview(buttonSelectCoupon_);

  fieldCoupon_ = std::make_shared<kit::TextField>(kit::Rect{15, 108, 170, 30});
  fieldCoupon_->setIdentifier("fieldCoupon");
  fieldCoupon_->setPlaceholder("请输入优惠码");
  fieldCoupon_->setFont(kit::Font::system(14));
  fieldCoupon_->setBorderStyle(kit::BorderStyle::RoundedRect);
  addSubview(fieldCoupon_);
  // The use and cancel buttons get the green outline right away, unlike the payment buttons, which
  // get theirs only in awakeFromNib.
  buttonSure_ = payButton({195, 108, 50, 30}, "使用", "buttonSure");
  outline(*buttonSure_);
  addSubview(buttonSure_);
  buttonCancel_ = payButton({255, 108, 50, 30}, "取消", "buttonCancel");
  outline(*buttonCancel_);
  addSubview(buttonCancel_);
}

void ConfirmOrderBottomView::buildAmounts() {
  addSubview(payLabel({15, 150, 100, 20}, "商品金额", kit::TextAlignment::Left));
  labelGoodsPrice_ = payLabel({115, 150, 190, 20}, "", kit::TextAlignment::Right);
  labelGoodsPrice_->setIdentifier("labelGoodsPrice");
  addSubview(labelGoodsPrice_);
  addSubview(payLabel({15, 172, 100, 20}, "优惠金额", kit::TextAlignment::Left));
  labelCouponPrice_ = payLabel({115, 172, 190, 20}, "", kit::TextAlignment::Right);
  labelCouponPrice_->setIdentifier("labelCouponPrice");
  addSubview(labelCouponPrice_);
}

void ConfirmOrderBottomView::awakeFromNib() {
  // For each payment button: a green title in the normal state, a white title when selected, the
  // outline, and a radius of half its height (15 for a height of 30).
  for (const auto& payment : {buttonWX_, buttonZFB_}) {
    payment->setTitleColor(kPaymentGreen, kit::ControlState::Normal);
    payment->setTitleColor(kit::Color::white(), kit::ControlState::Selected);
    outline(*payment);
    payment->layer().cornerRadius = payment->frame().height() / 2;
  }
  // Only the WeChat button stays on screen, and it takes no touches; the ZFB button is hidden.
  buttonWX_->setUserInteractionEnabled(false);
  buttonZFB_->setHidden(true);
}

void ConfirmOrderBottomView::clickButtonZFB() {
  // Code 0 goes out first; then ZFB becomes the filled button and WX returns to the outline.
  send(0);
  choosePaymentButton(buttonZFB_, buttonWX_);
}

void ConfirmOrderBottomView::clickButtonWX() {
  send(1);
  choosePaymentButton(buttonWX_, buttonZFB_);
}

void ConfirmOrderBottomView::clickButtonSelectCoupon() {
  send(2);
}

void ConfirmOrderBottomView::clickButtonSure() {
  send(3);
}

void ConfirmOrderBottomView::clickButtonCancel() {
  send(4);
}

// Taps that arrive before a handler is stored are dropped.
void ConfirmOrderBottomView::send(int code) const {
  if (myClickButton_) myClickButton_(code);
}

void ConfirmOrderBottomView::choosePaymentButton(const std::shared_ptr<kit::Button>& chosen,
                                                 const std::shared_ptr<kit::Button>& other) {
  // The chosen button loses its border and fills green, so its white selected title shows against
  // it; the other button is deselected and outlined again.
  chosen->setSelected(true);
  chosen->layer().borderColor = kit::Color::clear();
  chosen->layer().borderWidth = 0;
  chosen->setBackgroundColor(kPaymentGreen);
  other->setSelected(false);
  outline(*other);
}

std::string ConfirmOrderBottomView::getCouponCode() const {
  return fieldCoupon_->text();
}

void ConfirmOrderBottomView::setCouponCode(const std::string& code) {
  fieldCoupon_->setText(code);
  fieldCoupon_->setUserInteractionEnabled(code.empty());
}

void ConfirmOrderBottomView::setOrderContentWithGoodsPrice(const std::string& goodsPrice,
                                                           const std::string& couponPrice, const std::string& couponNum,
                                                           ClickButton clickButton) {
  // This replaces any earlier handler; the three-argument form changes only the labels and keeps
  // the stored handler.
  myClickButton_ = std::move(clickButton);
  setOrderContentWithGoodsPrice(goodsPrice, couponPrice, couponNum);
}

void ConfirmOrderBottomView::setOrderContentWithGoodsPrice(const std::string& goodsPrice,
                                                           const std::string& couponPrice,
                                                           const std::string& couponNum) {
  labelCouponPrice_->setText(couponPrice);
  labelGoodsPrice_->setText(goodsPrice);
  // couponNum is put inside a fixed caption and parentheses, so passing "0" shows a count of zero.
  labelCouponNum_->setText("优惠券:可用优惠券(" + couponNum + ")");
}

}  // namespace shop
