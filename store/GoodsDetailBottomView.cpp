/*
 * Builds the product page's bottom bar in code and registers that builder as the interface file
 * under kNibName. build lays out a top hairline, a cart image button with a red badge over its
 * corner, and two titled buttons pinned to the right edge, and stores each in the bar's members.
 * Each button's tap reaches one of the three click methods, and all three pass a code through send
 * into the single block the page installs. awakeFromNib then rounds the titled buttons and the
 * badge using the frames build gave them, so it needs those members to be set.
 */
#include "store/GoodsDetailBottomView.h"

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// Height of the bar and of the full-height cart button; the titled buttons sit at y 6 and are 32
// high, leaving 6 points below them as well (6 + 32 + 6 = 44).
constexpr double kHeight = 44;

// LeftMargin keeps each titled button's distance from the right edge, so a bar wider than the
// design width moves both buttons right together.
std::shared_ptr<kit::Button> addButton(kit::View& bar, const std::string& identifier, const kit::Rect& frame,
                                       const std::string& title, const kit::Color& background) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setIdentifier(identifier);
  button->setAutoresizingMask(kit::Autoresize::LeftMargin);
  button->setTitle(title);
  button->setTitleColor(kit::Color::white());
  button->titleLabel()->setFont(kit::Font::system(15));
  button->setBackgroundColor(background);
  bar.addSubview(button);
  return button;
}

// The file connects each button's touch-up-inside to its operation on the bar.
void connect(kit::Button& button, const std::shared_ptr<GoodsDetailBottomView>& bar, const std::string& action,
             void (GoodsDetailBottomView::*operation)()) {
  // The bar is held weakly because the bar keeps the button through its subviews and members, so a
  // strong capture would keep both alive through each other; once the bar is gone a tap does
  // nothing.
  button.addTarget(bar.get(), action, [weak = std::weak_ptr(bar), operation](kit::Control&) {
    if (auto self = weak.lock()) ((*self).*operation)();
  });
}

void roundEnds(kit::View& view) {
  // Half the current height as the radius makes a pill, or for the 15 by 15 badge a circle of
  // radius 7.5; it reads the frame at call time, so it must run after the final frame is set.
  view.layer().cornerRadius = view.frame().height() / 2;
}

}  // namespace

kit::Nib::Objects GoodsDetailBottomView::build() {
  // Laid out at the design width; the page later sets the real frame, and the right-pinned buttons
  // follow it.
  auto bar = std::make_shared<GoodsDetailBottomView>(kit::Rect{0, 0, kDesignWidth, kHeight});
  bar->setBackgroundColor(kit::Color::white());
  auto line = std::make_shared<kit::View>(kit::Rect{0, 0, kDesignWidth, 0.5});
  line->setAutoresizingMask(kit::Autoresize::Width);
  line->setBackgroundColor(kit::Color::rgb(210, 210, 210));
  bar->addSubview(line);

  auto cart = std::make_shared<kit::Button>(kit::Rect{10, 0, 50, kHeight});
  cart->setIdentifier("buttonCart");
  cart->setImage(kit::Image::named("tabThree_Default"));
  connect(*cart, bar, "clickButtonCart", &GoodsDetailBottomView::clickButtonCart);
  bar->addSubview(cart);
  bar->setButtonCart(cart);

  // x 42 to 57 lies inside the cart button's 10 to 60 span, so the badge sits over its upper
  // right; it stays empty until the page writes the cart count into it.
  auto badge = std::make_shared<kit::Label>(kit::Rect{42, 4, 15, 15});
  badge->setIdentifier("labelRedDot");
  badge->setBackgroundColor(kit::Color::rgb(246, 66, 43));
  badge->setTextColor(kit::Color::white());
  badge->setFont(kit::Font::system(9));
  badge->setTextAlignment(kit::TextAlignment::Center);
  bar->addSubview(badge);
  bar->setLabelRedDot(badge);

  // At width 320, buy now spans 110 to 205 and add to cart 215 to 310, leaving 10 points between
  // them and 10 at the right edge.
  auto buy =
      addButton(*bar, "buttonOneKeyBuy", {kDesignWidth - 210, 6, 95, 32}, "立即购买", kit::Color::rgb(251, 146, 21));
  connect(*buy, bar, "clickButtonOneKeyBuy", &GoodsDetailBottomView::clickButtonOneKeyBuy);
  bar->setButtonOneKeyBuy(std::move(buy));
  auto add =
      addButton(*bar, "buttonAddToCart", {kDesignWidth - 105, 6, 95, 32}, "加入购物车", kit::Color::rgb(79, 188, 157));
  connect(*add, bar, "clickButtonAddToCart", &GoodsDetailBottomView::clickButtonAddToCart);
  bar->setButtonAddToCart(std::move(add));
  return {std::move(bar)};
}

void GoodsDetailBottomView::registerInterfaceFile() {
  // Every load runs build anew, so each loaded bar gets its own subviews; the builder ignores its
  // argument.
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void GoodsDetailBottomView::awakeFromNib() {
  kit::View::awakeFromNib();
  roundEnds(*buttonAddToCart_);
  roundEnds(*buttonOneKeyBuy_);
  roundEnds(*labelRedDot_);
  labelRedDot_->setClipsToBounds(true);
}

void GoodsDetailBottomView::clickButtonCart() {
  send(0);
}

void GoodsDetailBottomView::clickButtonOneKeyBuy() {
  send(1);
}

void GoodsDetailBottomView::clickButtonAddToCart() {
  send(2);
}

void GoodsDetailBottomView::send(int code) const {
  if (buttonCartBlock_) buttonCartBlock_(code);
}

}  // namespace shop
