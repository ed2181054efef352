/*
 * Lays out the coupon list: a table the size of the view, the coupon-code header on top of it,
 * refresh controls from PretendedPaging, and one kind of coupon row repeated for every row.
 */
#include "store/MyCouponViewController.h"

#include "platform/core/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "store/MyConponViewCell.h"
#include "store/MyCouponHeaderView.h"
#include "ui/ClearTableView.h"
#include "ui/ViewDescription.h"

namespace shop {

void MyCouponViewController::setLoadViewAction() {
  const auto& bounds = view()->frame();
  mainTable_ = ClearTableView::make({0, 0, bounds.width(), bounds.height()}, self(), "mainTable");
  view()->addSubview(mainTable_);

  // Registering the builder first lets loadFirst build the header from it.
  MyCouponHeaderView::registerInterfaceFile();
  headerView_ = kit::Nib::loadFirst<MyCouponHeaderView>(MyCouponHeaderView::kNibName);
  headerView_->setIdentifier("headerView");
  mainTable_->setTableHeaderView(headerView_);

  paging_ = PretendedPaging::install(mainTable_, kRefreshDelay);
}

int MyCouponViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return kRows;
}

double MyCouponViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> MyCouponViewController::tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                                            const kit::IndexPath&) {
  // Cells carry no per-row content, so a dequeued cell is returned as it is and every row looks
  // alike.
  if (auto cell = tableView.dequeueReusableCell<MyConponViewCell>(MyConponViewCell::kNibName)) return cell;
  MyConponViewCell::registerInterfaceFile();
  auto cell = kit::Nib::loadFirst<MyConponViewCell>(MyConponViewCell::kNibName);
  cell->setSelectionStyle(kit::CellSelectionStyle::None);
  return cell;
}

void MyCouponViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                               const kit::IndexPath& indexPath) {
  // Deselects with animation, so a tap leaves no highlighted row, and then only logs what
  // ViewDescription::of makes of the table.
  tableView.deselectRowAtIndexPath(indexPath, true);
  kit::Log::info(ViewDescription::of(tableView));
}

}  // namespace shop
