#pragma once

#include <string>

#include "platform/ui/ReusableCell.h"

namespace kit {

// How a selected row looks: None keeps its look (the row is still selected).
enum class CellSelectionStyle { None, Default };
// The mark at a row's right end; it narrows the content view.
enum class CellAccessory { None, DisclosureIndicator, Checkmark };

// A table row. Screens put their views in contentView(), whose kind is "TableViewCellContentView".
class TableViewCell : public ReusableCell {
 public:
  explicit TableViewCell(std::string reuseIdentifier = {});
  TableViewCell(const Rect& frame, std::string reuseIdentifier);

  std::string kind() const override { return "TableViewCell"; }
  std::string describe() const override;

  CellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(CellSelectionStyle style) { selectionStyle_ = style; }
  CellAccessory accessoryType() const { return accessory_; }
  void setAccessoryType(CellAccessory accessory);

  static constexpr double kAccessoryWidth = 33;

 private:
  CellSelectionStyle selectionStyle_ = CellSelectionStyle::Default;
  CellAccessory accessory_ = CellAccessory::None;
};

}  // namespace kit
