#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace kit {
class Button;
class Label;
class TextField;
}  // namespace kit

namespace shop {

// The area under the order's rows: the payment-method buttons, the coupon-code field with its bind and unbind
// buttons, the coupon-list button and the amounts. Every tap goes to the screen as one integer code; the view
// keeps no order data.
class ConfirmOrderBottomView : public kit::View {
 public:
  using ClickButton = std::function<void(int code)>;

  static constexpr char kNibName[] = "ConfirmOrderBottomView";
  static const kit::Rect kNibFrame;
  // Adds the interface file "ConfirmOrderBottomView", its buttons sending their actions to the view.
  static void registerInterfaceFile();

  ConfirmOrderBottomView();

  std::string kind() const override { return "ConfirmOrderBottomView"; }

  void awakeFromNib() override;

  void clickButtonZFB();
  void clickButtonWX();
  void clickButtonSelectCoupon();
  void clickButtonSure();
  void clickButtonCancel();

  std::string getCouponCode() const;
  // A bound code cannot be edited: the field takes touches only while the code is empty.
  void setCouponCode(const std::string& code);
  void setOrderContentWithGoodsPrice(const std::string& goodsPrice, const std::string& couponPrice,
                                     const std::string& couponNum, ClickButton clickButton);
  void setOrderContentWithGoodsPrice(const std::string& goodsPrice, const std::string& couponPrice,
                                     const std::string& couponNum);

  const std::shared_ptr<kit::Button>& buttonZFB() const { return buttonZFB_; }
  const std::shared_ptr<kit::Button>& buttonWX() const { return buttonWX_; }
  const std::shared_ptr<kit::Label>& labelGoodsPrice() const { return labelGoodsPrice_; }
  const std::shared_ptr<kit::Label>& labelCouponPrice() const { return labelCouponPrice_; }
  const std::shared_ptr<kit::Label>& labelCouponNum() const { return labelCouponNum_; }
  const std::shared_ptr<kit::Button>& buttonSelectCoupon() const { return buttonSelectCoupon_; }
  const std::shared_ptr<kit::TextField>& fieldCoupon() const { return fieldCoupon_; }
  const std::shared_ptr<kit::Button>& buttonSure() const { return buttonSure_; }
  const std::shared_ptr<kit::Button>& buttonCancel() const { return buttonCancel_; }
  const ClickButton& myClickButton() const { return myClickButton_; }

 private:
  void buildPaymentButtons();
  void buildCouponRow();
  void buildAmounts();
  void send(int code) const;
  void choosePaymentButton(const std::shared_ptr<kit::Button>& chosen, const std::shared_ptr<kit::Button>& other);

  std::shared_ptr<kit::Button> buttonZFB_;
  std::shared_ptr<kit::Button> buttonWX_;
  std::shared_ptr<kit::Label> labelGoodsPrice_;
  std::shared_ptr<kit::Label> labelCouponPrice_;
  std::shared_ptr<kit::Label> labelCouponNum_;
  std::shared_ptr<kit::Button> buttonSelectCoupon_;
  std::shared_ptr<kit::TextField> fieldCoupon_;
  std::shared_ptr<kit::Button> buttonSure_;
  std::shared_ptr<kit::Button> buttonCancel_;
  ClickButton myClickButton_;
};

}  // namespace shop
