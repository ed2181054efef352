#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class Button;
}

namespace shop {

// A row of the coupon list placeholder, shown as its interface file makes it.
class MyConponViewCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "MyConponViewCell";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  MyConponViewCell();

  std::string kind() const override { return "MyConponViewCell"; }

  void awakeFromNib() override;

  const std::shared_ptr<kit::Button>& buttonUse() const { return buttonUse_; }
  void setButtonUse(std::shared_ptr<kit::Button> button) { buttonUse_ = std::move(button); }

 private:
  static kit::Nib::Objects build();

  std::shared_ptr<kit::Button> buttonUse_;
};

}  // namespace shop
