#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

namespace shop {

// Rows from an interface file that show no selection, for the lists made by ClearTableView.
class PlainTable {
 public:
  // A free row kept under the file's name, else a new one from the file.
  template <class Cell>
  static std::shared_ptr<Cell> cell(kit::TableView& tableView, const std::string& nibName) {
    if (auto reused = tableView.dequeueReusableCell<Cell>(nibName)) return reused;
    auto cell = kit::Nib::loadFirst<Cell>(nibName);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
    return cell;
  }
};

}  // namespace shop
