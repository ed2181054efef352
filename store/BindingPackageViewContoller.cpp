/*
 * Shows the bundles or DLCs it was handed as table rows and opens a product page on a tap. Each
 * row picks one of the two cell layouts by whether PriceText finds its list and sale prices
 * discounted. The table is created in setLoadViewAction with this controller passed in.
 */
#include "store/BindingPackageViewContoller.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "store/BindingPackageCell.h"
#include "store/GoodsDetailViewController.h"
#include "ui/ClearTableView.h"
#include "ui/NavigationBarLook.h"
#include "ui/PriceText.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

std::shared_ptr<kit::View> clearStrip(double width) {
  auto strip = std::make_shared<kit::View>(kit::Rect{0, 0, width, 1});
  strip->setBackgroundColor(kit::Color::clear());
  return strip;
}

}  // namespace

void BindingPackageViewContoller::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  NavigationBarLook::makeOpaqueTheme(*this);
}

void BindingPackageViewContoller::setLoadViewAction() {
  const auto screen = kit::Screen::main().bounds();
  // self() hands over a shared pointer to this controller, so the controller must already be owned
  // by one when the view loads.
  tableMain_ = ClearTableView::make({0, 0, screen.width(), screen.height() - kBarsHeight}, self(), "tableMain");
  view()->addSubview(tableMain_);
  // One clear point above and below the rows; a view has one parent, so each edge gets its own.
  tableMain_->setTableHeaderView(clearStrip(view()->frame().width()));
  tableMain_->setTableFooterView(clearStrip(view()->frame().width()));
  // A zero inset lets row separators run edge to edge.
  tableMain_->setSeparatorInset({});
}

int BindingPackageViewContoller::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return static_cast<int>(arraySource_.size());
}

std::shared_ptr<kit::TableViewCell> BindingPackageViewContoller::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // at() throws if the row is past the end of arraySource_.
  const auto& item = arraySource_.at(static_cast<std::size_t>(indexPath.row));
  const bool equalPrices = !PriceText::isDiscounted(item.list_price, item.sale_price);
  // The reuse identifier and the nib index below must agree, kPlain with object 1 and kDiscounted
  // with object 0, or a reused cell would carry the other layout.
  auto cell = tableView.dequeueReusableCell<BindingPackageCell>(equalPrices ? BindingPackageCell::kPlain
                                                                            : BindingPackageCell::kDiscounted);
  if (!cell) {
    const auto objects = kit::Nib::load(BindingPackageCell::kNibName, this);
    cell = std::dynamic_pointer_cast<BindingPackageCell>(objects.at(equalPrices ? 1 : 0));
    // Selection style and background are set only on freshly loaded cells; reused ones keep them.
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
  }
  // Every row is refilled on each call, so no text from an earlier row stays on a reused cell.
  cell->setCellContentWithName(item.title, "", item.list_price, item.sale_price);
  return cell;
}

double BindingPackageViewContoller::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

void BindingPackageViewContoller::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  auto detail = std::make_shared<GoodsDetailViewController>();
  // A missing id opens the product page with an empty game id.
  detail->setGameId(arraySource_.at(static_cast<std::size_t>(indexPath.row)).id.value_or(""));
  // Without a navigation controller, the tap only deselects the row.
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(detail), true);
}

}  // namespace shop
