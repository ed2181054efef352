#pragma once

#include <string>

#include "platform/ui/TableViewCell.h"

namespace shop {

// A row of the news list: empty, as its interface file makes it.
class NewsTableViewCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "NewsTableViewCell";
  static void registerInterfaceFile();

  NewsTableViewCell();

  std::string kind() const override { return "NewsTableViewCell"; }
};

}  // namespace shop
