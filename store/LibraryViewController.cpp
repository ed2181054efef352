/*
 * Fills the library menu's table: a table the size of the view, two rows built from
 * LibraryViewCell, and a tap on a row that pushes the coupon list or my games onto the navigation
 * stack.
 */
#include "store/LibraryViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "store/LibraryViewCell.h"
#include "store/MyCouponViewController.h"
#include "store/MyGamesViewController.h"
#include "ui/ClearTableView.h"

namespace shop {

void LibraryViewController::setLoadViewAction() {
  const auto& bounds = view()->frame();
  mainTable_ = ClearTableView::make({0, 0, bounds.width(), bounds.height()}, self(), "mainTable");
  view()->addSubview(mainTable_);
}

void LibraryViewController::setRefleshDataAction() {
  hideTabBar();
}

int LibraryViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return kRows;
}

double LibraryViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> LibraryViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell<LibraryViewCell>(LibraryViewCell::kNibName);
  // Only a newly built cell gets the no-selection style here; a dequeued cell already got it when
  // it was built.
  if (!cell) {
    LibraryViewCell::registerInterfaceFile();
    cell = kit::Nib::loadFirst<LibraryViewCell>(LibraryViewCell::kNibName);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
  }
  // Row 0 is the orange coupons row, and every other row is the green games row.
  if (indexPath.row == 0) {
    cell->setCellContentsWithType(0, "我的优惠券(6张)");
  } else {
    cell->setCellContentsWithType(1, "我的游戏(317款)");
  }
  return cell;
}

void LibraryViewController::tableView_didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  auto navigation = navigationController();
  // Without a navigation controller a tap does nothing, and rows past 1 are ignored too.
  if (!navigation) return;
  if (indexPath.row == 0) {
    navigation->pushViewController(std::make_shared<MyCouponViewController>(), true);
  } else if (indexPath.row == 1) {
    navigation->pushViewController(std::make_shared<MyGamesViewController>(), true);
  }
}

}  // namespace shop
