#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableView.h"

namespace shop {

// The list most screens put on their background: a table with a clear background, no background view and no
// separators, whose rows, heights and taps the screen answers.
class ClearTableView {
 public:
  template <class Screen>
  static std::shared_ptr<kit::TableView> make(const kit::Rect& frame, const std::shared_ptr<Screen>& screen,
                                              const std::string& identifier,
                                              kit::TableViewStyle style = kit::TableViewStyle::Plain) {
    auto table = std::make_shared<kit::TableView>(frame, style);
    table->setIdentifier(identifier);
    table->setDataSource(screen);
    table->setDelegate(screen);
    table->setBackgroundColor(kit::Color::clear());
    table->setBackgroundView(nullptr);
    table->setSeparatorStyle(kit::SeparatorStyle::None);
    return table;
  }
};

}  // namespace shop
