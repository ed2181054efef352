/*
 * Declares the order row. kNibName serves as the Nib::add key, as the name passed to the
 * kit::TableViewCell constructor, and as the name the order list dequeues and loads by. The
 * private build creates the parts and hands them to the public setters. The getters expose the
 * parts to the controller, which fills viewContainer with game lines and wires the two buttons.
 * Every part is null until build sets it, and awakeFromNib and setCellContentWithOrderID
 * dereference them without a check.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace shop {

// An order row: its number and state, the area of its game lines, the amounts, and the pay and cancel buttons.
class MyOrderTableViewCell : public kit::TableViewCell {
 public:
  using Text = std::optional<std::string>;

  static constexpr char kNibName[] = "MyOrderTableViewCell";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  // Gives the cell the 320 by 156 design frame, the height of a row with one game.
  MyOrderTableViewCell();

  std::string kind() const override { return "MyOrderTableViewCell"; }

  // Tags the parts by their field names; build must have set all eight first.
  void awakeFromNib() override;
  // The status is the order's state, shown by its name; a state of no known name shows nothing.
  void setCellContentWithOrderID(const Text& orderID, const Text& status, const Text& allPrice,
                                 const std::string& couponPrice, const Text& shouldPrice);

  // The view itself stays for the cell's life, while the controller replaces its game lines each
  // time the row is filled.
  const std::shared_ptr<kit::View>& viewContainer() const { return viewContainer_; }
  void setViewContainer(std::shared_ptr<kit::View> view) { viewContainer_ = std::move(view); }
  const std::shared_ptr<kit::Button>& buttonPay() const { return buttonPay_; }
  void setButtonPay(std::shared_ptr<kit::Button> button) { buttonPay_ = std::move(button); }
  // The cancel button. The controller shows it only for unpaid orders and gives it the row as its
  // tag.
  const std::shared_ptr<kit::Button>& buttonCancle() const { return buttonCancle_; }
  void setButtonCancle(std::shared_ptr<kit::Button> button) { buttonCancle_ = std::move(button); }
  const std::shared_ptr<kit::Label>& labelOrderID() const { return labelOrderID_; }
  void setLabelOrderID(std::shared_ptr<kit::Label> label) { labelOrderID_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelStatus() const { return labelStatus_; }
  void setLabelStatus(std::shared_ptr<kit::Label> label) { labelStatus_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelAllPrice() const { return labelAllPrice_; }
  void setLabelAllPrice(std::shared_ptr<kit::Label> label) { labelAllPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelCouponPrice() const { return labelCouponPrice_; }
  void setLabelCouponPrice(std::shared_ptr<kit::Label> label) { labelCouponPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelShouldPrice() const { return labelShouldPrice_; }
  void setLabelShouldPrice(std::shared_ptr<kit::Label> label) { labelShouldPrice_ = std::move(label); }

 private:
  static kit::Nib::Objects build();

  // Parts shared with the view tree. The setters replace the pointer only and do not touch the
  // hierarchy.
  std::shared_ptr<kit::View> viewContainer_;
  std::shared_ptr<kit::Button> buttonPay_;
  std::shared_ptr<kit::Button> buttonCancle_;
  std::shared_ptr<kit::Label> labelOrderID_;
  std::shared_ptr<kit::Label> labelStatus_;
  std::shared_ptr<kit::Label> labelAllPrice_;
  std::shared_ptr<kit::Label> labelCouponPrice_;
  std::shared_ptr<kit::Label> labelShouldPrice_;
};

}  // namespace shop
