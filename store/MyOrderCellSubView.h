/*
 * Declares the game line view. kNibName is both the key registerInterfaceFile builds under and the
 * name the order list loads lines by, and kNibFrame is the design size. The two label fields are
 * set only by the private build, before awakeFromNib and setViewContentWithName use them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

namespace kit {
class Label;
}

namespace shop {

// One game line of an order row: its name and price in a blue frame.
class MyOrderCellSubView : public kit::View {
 public:
  static constexpr char kNibName[] = "MyOrderCellSubView";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  std::string kind() const override { return "MyOrderCellSubView"; }

  void awakeFromNib() override;
  void setViewContentWithName(const std::optional<std::string>& name, const std::optional<std::string>& price);

  const std::shared_ptr<kit::Label>& labelName() const { return labelName_; }
  void setLabelName(std::shared_ptr<kit::Label> label) { labelName_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelPrice() const { return labelPrice_; }
  void setLabelPrice(std::shared_ptr<kit::Label> label) { labelPrice_ = std::move(label); }

 private:
  static kit::Nib::Objects build();

  // Null on a view not made by build; both labels are dereferenced without a check.
  std::shared_ptr<kit::Label> labelName_;
  std::shared_ptr<kit::Label> labelPrice_;
};

}  // namespace shop
