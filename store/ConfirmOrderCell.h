#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace kit {
class Label;
}

namespace shop {

class ICLineLabel;

// One game of the order being confirmed: its title and price over a separator line.
class ConfirmOrderCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "ConfirmOrderCell";
  static const kit::Rect kNibFrame;
  // Adds the interface file "ConfirmOrderCell".
  static void registerInterfaceFile();

  ConfirmOrderCell();

  std::string kind() const override { return "ConfirmOrderCell"; }

  void setCellContentWithName(const std::string& name, const std::string& price);

  const std::shared_ptr<kit::View>& viewLine() const { return viewLine_; }
  const std::shared_ptr<ICLineLabel>& labelOldPrice() const { return labelOldPrice_; }
  const std::shared_ptr<kit::Label>& labelName() const { return labelName_; }
  const std::shared_ptr<kit::Label>& labelPrice() const { return labelPrice_; }

 private:
  std::shared_ptr<kit::View> viewLine_;
  std::shared_ptr<ICLineLabel> labelOldPrice_;
  std::shared_ptr<kit::Label> labelName_;
  std::shared_ptr<kit::Label> labelPrice_;
};

}  // namespace shop
