#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace kit {
class Label;
}

namespace shop {

class ICLineLabel;

// A row of the bundle and DLC list, from the interface file "BindingPackageCell": object 0
// ("BindingPackageCell1") for a discounted item with its struck list price and badge, object 1
// ("BindingPackageCell2") for an item whose two price texts are equal.
class BindingPackageCell : public kit::TableViewCell {
 public:
  using Text = std::optional<std::string>;

  static constexpr char kNibName[] = "BindingPackageCell";
  static constexpr char kDiscounted[] = "BindingPackageCell1";
  static constexpr char kPlain[] = "BindingPackageCell2";
  // Adds the interface file "BindingPackageCell", drawn for a 320-point-wide screen.
  static void registerInterfaceFile();

  using kit::TableViewCell::TableViewCell;

  std::string kind() const override { return "BindingPackageCell"; }

  void awakeFromNib() override;

  // off is not used (the list passes the empty text); the badge is worked out from the two prices.
  void setCellContentWithName(const Text& name, const std::string& off, const Text& oldPrice, const Text& nowPrice);

  const std::shared_ptr<kit::Label>& labelName() const { return labelName_; }
  void setLabelName(std::shared_ptr<kit::Label> label) { labelName_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelOFF() const { return labelOFF_; }
  void setLabelOFF(std::shared_ptr<kit::Label> label) { labelOFF_ = std::move(label); }
  const std::shared_ptr<ICLineLabel>& labelOldPrice() const { return labelOldPrice_; }
  void setLabelOldPrice(std::shared_ptr<ICLineLabel> label) { labelOldPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelNowPrice() const { return labelNowPrice_; }
  void setLabelNowPrice(std::shared_ptr<kit::Label> label) { labelNowPrice_ = std::move(label); }

 private:
  std::shared_ptr<kit::Label> labelName_;
  std::shared_ptr<kit::Label> labelOFF_;
  std::shared_ptr<ICLineLabel> labelOldPrice_;
  std::shared_ptr<kit::Label> labelNowPrice_;
};

}  // namespace shop
