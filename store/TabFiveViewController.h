/*
 * Declares a table screen that acts as its own table's data source and delegate, so the row count,
 * the cell, the row height and the tap handling all come from this one object. The list rows are
 * held in arraySource_ and the page number in paging_. The accessors expose the table, the rows
 * and the current page.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/X6FatherViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "ui/PretendedPaging.h"

namespace shop {

// The news list, which nothing opens: 23 empty rows, refresh controls that only show "加载中..." for a second,
// and a tap that opens the news detail.
class TabFiveViewController : public X6FatherViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
 public:
  // The row count that the class comment describes.
  static constexpr int kRows = 23;
  static constexpr double kRowHeight = 34;
  // The refresh delay, in seconds, matching the one-second loading message.
  static constexpr double kRefreshDelay = 1;

  std::string className() const override { return "TabFiveViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& mainTable() const { return mainTable_; }
  const std::vector<kit::Json>& arraySource() const { return arraySource_; }
  // Reports page 0 while no paging object exists, so callers never have to check paging_
  // themselves.
  std::int32_t pageMain() const { return paging_ ? paging_->page() : 0; }

 private:
  // Only works once the controller is already owned by a shared_ptr, because it is built on
  // shared_from_this.
  std::shared_ptr<TabFiveViewController> self() {
    return std::static_pointer_cast<TabFiveViewController>(shared_from_this());
  }

  std::shared_ptr<kit::TableView> mainTable_;
  std::vector<kit::Json> arraySource_;
  std::shared_ptr<PretendedPaging> paging_;
};

}  // namespace shop
