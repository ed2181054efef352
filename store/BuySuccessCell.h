#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace kit {
class Label;
}

namespace shop {

// One line of the buy-success page over a separator line.
class BuySuccessCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "BuySuccessCell";
  // Adds the interface file "BuySuccessCell".
  static void registerInterfaceFile();

  BuySuccessCell();

  std::string kind() const override { return "BuySuccessCell"; }

  void setCellContentWithTitle(const std::string& title);

  const std::shared_ptr<kit::View>& viewLine() const { return viewLine_; }
  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }

 private:
  std::shared_ptr<kit::View> viewLine_;
  std::shared_ptr<kit::Label> labelTitle_;
};

}  // namespace shop
