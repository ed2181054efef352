#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace shop {

// The product page's bottom bar: the cart button with its count badge, buy now and add to the cart. Each button
// calls the bar's block with its code: 0 the cart, 1 buy now, 2 add to the cart.
class GoodsDetailBottomView : public kit::View {
 public:
  using ButtonCartBlock = std::function<void(int code)>;

  static constexpr char kNibName[] = "GoodsDetailBottomView";
  // Adds the interface file "GoodsDetailBottomView", drawn for a 320-point-wide screen.
  static void registerInterfaceFile();

  using kit::View::View;

  std::string kind() const override { return "GoodsDetailBottomView"; }

  void awakeFromNib() override;

  // Without a block a tap does nothing.
  void clickButtonCart();
  void clickButtonOneKeyBuy();
  void clickButtonAddToCart();

  const std::shared_ptr<kit::Label>& labelRedDot() const { return labelRedDot_; }
  void setLabelRedDot(std::shared_ptr<kit::Label> label) { labelRedDot_ = std::move(label); }
  const ButtonCartBlock& buttonCartBlock() const { return buttonCartBlock_; }
  void setButtonCartBlock(ButtonCartBlock block) { buttonCartBlock_ = std::move(block); }
  const std::shared_ptr<kit::Button>& buttonCart() const { return buttonCart_; }
  void setButtonCart(std::shared_ptr<kit::Button> button) { buttonCart_ = std::move(button); }
  const std::shared_ptr<kit::Button>& buttonOneKeyBuy() const { return buttonOneKeyBuy_; }
  void setButtonOneKeyBuy(std::shared_ptr<kit::Button> button) { buttonOneKeyBuy_ = std::move(button); }
  const std::shared_ptr<kit::Button>& buttonAddToCart() const { return buttonAddToCart_; }
  void setButtonAddToCart(std::shared_ptr<kit::Button> button) { buttonAddToCart_ = std::move(button); }

 private:
  static kit::Nib::Objects build();

  void send(int code) const;

  std::shared_ptr<kit::Label> labelRedDot_;
  ButtonCartBlock buttonCartBlock_;
  std::shared_ptr<kit::Button> buttonCart_;
  std::shared_ptr<kit::Button> buttonOneKeyBuy_;
  std::shared_ptr<kit::Button> buttonAddToCart_;
};

}  // namespace shop
