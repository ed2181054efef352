/*
 * Builds a plain-style table wired to the given data source and delegate, with a clear background,
 * no background view and no separators. Every table made here gets the identifier "tableMain".
 */
#include "ui/PlainTable.h"

namespace shop {

std::shared_ptr<kit::TableView> PlainTable::make(const kit::Rect& frame,
                                                 const std::shared_ptr<kit::TableViewDataSource>& dataSource,
                                                 const std::shared_ptr<kit::TableViewDelegate>& delegate) {
  auto table = std::make_shared<kit::TableView>(frame, kit::TableViewStyle::Plain);
  table->setIdentifier("tableMain");
  table->setDataSource(dataSource);
  table->setDelegate(delegate);
  table->setBackgroundColor(kit::Color::clear());
  table->setBackgroundView(nullptr);
  table->setSeparatorStyle(kit::SeparatorStyle::None);
  return table;
}

}  // namespace shop
