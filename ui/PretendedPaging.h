#pragma once

#include <cstdint>
#include <memory>

namespace kit {
class TableView;
}

namespace shop {

// The pull-to-refresh and load-more of a list that asks the server for nothing yet: each shows "加载中..." for a
// while, then counts the page (1 after a refresh, one more after a load-more) and ends its control. The
// controls and the delay reach it weakly, so it goes with the screen that holds it.
class PretendedPaging : public std::enable_shared_from_this<PretendedPaging> {
 public:
  // Puts the two controls on the table.
  static std::shared_ptr<PretendedPaging> install(const std::shared_ptr<kit::TableView>& table, double delay);

  std::int32_t page() const { return page_; }

 private:
  PretendedPaging(const std::shared_ptr<kit::TableView>& table, double delay) : table_(table), delay_(delay) {}

  void pretendToLoad(bool firstPage);

  std::weak_ptr<kit::TableView> table_;
  double delay_;
  std::int32_t page_ = 0;
};

}  // namespace shop
