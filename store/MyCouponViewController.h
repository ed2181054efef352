/*
 * Declares the coupon list's controller, which serves as its own table data source and delegate.
 * It holds the table, the header and the PretendedPaging that setLoadViewAction installs. Only the
 * fixed row count and row height decide what the table shows.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/SubpageViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "ui/PretendedPaging.h"

namespace shop {

class MyCouponHeaderView;

// The coupon list, a placeholder: six fixed rows under a coupon-code field, and refresh controls that only show
// "加载中..." for a second. It sends nothing and hands nothing back.
class MyCouponViewController : public SubpageViewController,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
 public:
  MyCouponViewController() : SubpageViewController("我的优惠券") {}

  static constexpr int kRows = 6;
  // Equals the 74-point height of MyConponViewCell::kNibFrame, so each row shows its cell at the
  // size it was built.
  static constexpr double kRowHeight = 74;
  // Handed to PretendedPaging::install as its delay.
  static constexpr double kRefreshDelay = 1;

  std::string className() const override { return "MyCouponViewController"; }

  void setLoadViewAction() override;

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  const std::shared_ptr<kit::TableView>& mainTable() const { return mainTable_; }
  const std::vector<kit::Json>& arraySource() const { return arraySource_; }
  // Reads 0 until setLoadViewAction has installed the paging.
  std::int32_t pageMain() const { return paging_ ? paging_->page() : 0; }
  const std::shared_ptr<MyCouponHeaderView>& headerView() const { return headerView_; }

 private:
  // Requires the controller to be held by a shared_ptr; otherwise shared_from_this throws
  // std::bad_weak_ptr.
  std::shared_ptr<MyCouponViewController> self() {
    return std::static_pointer_cast<MyCouponViewController>(shared_from_this());
  }

  std::shared_ptr<kit::TableView> mainTable_;
  std::vector<kit::Json> arraySource_;
  std::shared_ptr<PretendedPaging> paging_;
  // Loaded in setLoadViewAction and set as the table's header view.
  std::shared_ptr<MyCouponHeaderView> headerView_;
};

}  // namespace shop
