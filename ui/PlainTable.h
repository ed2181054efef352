#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

namespace shop {

// The lists of the order screens: a plain table on a clear background without separators, and rows from an
// interface file that show no selection.
class PlainTable {
 public:
  static std::shared_ptr<kit::TableView> make(const kit::Rect& frame,
                                              const std::shared_ptr<kit::TableViewDataSource>& dataSource,
                                              const std::shared_ptr<kit::TableViewDelegate>& delegate);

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
