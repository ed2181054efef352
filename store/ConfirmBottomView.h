#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace shop {

// The pay bar at the bottom of the confirmation screen: the amount to pay and the pay button.
class ConfirmBottomView : public kit::View {
 public:
  using Block = std::function<void(int code)>;

  static constexpr char kNibName[] = "ConfirmBottomView";
  static const kit::Rect kNibFrame;
  // Adds the interface file "ConfirmBottomView", its pay button sending clickButtonPay: to the view.
  static void registerInterfaceFile();

  ConfirmBottomView();

  std::string kind() const override { return "ConfirmBottomView"; }

  void awakeFromNib() override;

  void setPrice(const std::string& price, Block block);
  void setPrice(const std::string& price);
  void clickButtonPay();

  const std::shared_ptr<kit::Label>& labelPrice() const { return labelPrice_; }
  const std::shared_ptr<kit::Button>& buttonPay() const { return buttonPay_; }
  const Block& myBlock() const { return myBlock_; }

 private:
  std::shared_ptr<kit::Label> labelPrice_;
  std::shared_ptr<kit::Button> buttonPay_;
  Block myBlock_;
};

}  // namespace shop
