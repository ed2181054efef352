/*
 * Declares the coupon list's header view. build makes it with its code field and passes that field
 * in through setTextConpon, and awakeFromNib then styles the field.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

namespace kit {
class TextField;
}

namespace shop {

// The coupon list's header: a field for a coupon code.
class MyCouponHeaderView : public kit::View {
 public:
  static constexpr char kNibName[] = "MyCouponHeaderView";
  static void registerInterfaceFile();

  std::string kind() const override { return "MyCouponHeaderView"; }

  void awakeFromNib() override;

  const std::shared_ptr<kit::TextField>& textConpon() const { return textConpon_; }
  void setTextConpon(std::shared_ptr<kit::TextField> field) { textConpon_ = std::move(field); }

 private:
  static kit::Nib::Objects build();

  // Null until setTextConpon runs.
  std::shared_ptr<kit::TextField> textConpon_;
};

}  // namespace shop
