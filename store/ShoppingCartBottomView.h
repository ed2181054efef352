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

// The cart's bottom bar: the select-all toggle, the total of the marked lines and the checkout button.
class ShoppingCartBottomView : public kit::View {
 public:
  using ClickSelectBt = std::function<void(bool selected)>;
  using ClickClearingBt = std::function<void()>;

  static constexpr char kNibName[] = "ShoppingCartBottomView";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  std::string kind() const override { return "ShoppingCartBottomView"; }

  void awakeFromNib() override;

  // Flips the select-all state and hands the new one to clickSelectBt.
  void clickButtonSelect();
  void clickButtonClearing();
  // "¥%@" of the text.
  void setViewContentWithAllPrice(const std::string& allPrice);
  // Sets the select-all state without calling back.
  void setSelectButton(bool selected);

  const ClickSelectBt& clickSelectBt() const { return clickSelectBt_; }
  void setClickSelectBt(ClickSelectBt callback) { clickSelectBt_ = std::move(callback); }
  const ClickClearingBt& clickClearingBt() const { return clickClearingBt_; }
  void setClickClearingBt(ClickClearingBt callback) { clickClearingBt_ = std::move(callback); }
  const std::shared_ptr<kit::Button>& buttonSelectAll() const { return buttonSelectAll_; }
  void setButtonSelectAll(std::shared_ptr<kit::Button> button) { buttonSelectAll_ = std::move(button); }
  const std::shared_ptr<kit::Label>& labelPrice() const { return labelPrice_; }
  void setLabelPrice(std::shared_ptr<kit::Label> label) { labelPrice_ = std::move(label); }
  const std::shared_ptr<kit::Button>& buttonClearing() const { return buttonClearing_; }
  void setButtonClearing(std::shared_ptr<kit::Button> button) { buttonClearing_ = std::move(button); }

 private:
  static kit::Nib::Objects build();

  ClickSelectBt clickSelectBt_;
  ClickClearingBt clickClearingBt_;
  std::shared_ptr<kit::Button> buttonSelectAll_;
  std::shared_ptr<kit::Label> labelPrice_;
  std::shared_ptr<kit::Button> buttonClearing_;
};

}  // namespace shop
