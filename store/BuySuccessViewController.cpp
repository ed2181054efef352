/*
 * Lays out the buy-success screen: a three-row table built from sourceModel_ and a footer with two
 * round buttons. Rows take their text from rowText, and button taps reach clickButtonAtFooterView
 * through a weak reference. Both the back item and the second button return to the root of the
 * navigation stack.
 */
#include "store/BuySuccessViewController.h"

#include "platform/image/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "services/models/ModelFields.h"
#include "store/BuySuccessCell.h"
#include "store/MyOrderViewController.h"
#include "ui/ClearTableView.h"
#include "ui/ICTypeButton.h"
#include "ui/PlainTable.h"

namespace shop {

namespace {
constexpr int kRows = 3;
constexpr double kRowHeight = 44;
constexpr double kFooterHeight = 131;
}  // namespace

void BuySuccessViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("购买成功");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightItemWith(nullptr);
}

void BuySuccessViewController::setNavLeftAction() {
  navigationController()->popToRootViewController(true);
}

void BuySuccessViewController::setLoadViewAction() {
  // Registered before the table is made, so the interface file is there by the time cells are
  // asked for.
  BuySuccessCell::registerInterfaceFile();
  const kit::Size screen = kit::Screen::main().bounds().size;
  tableMain_ = ClearTableView::make({0, 5, screen.width, screen.height - 64 - 5}, self(), "tableMain");
  view()->addSubview(tableMain_);

  // The footer's bottom is at screen height - 64, the same as the table's bottom (5 + height -
  // 69).
  footerView_ =
      std::make_shared<kit::View>(kit::Rect{0, screen.height - kFooterHeight - 64, screen.width, kFooterHeight});
  footerView_->setIdentifier("footerView");
  footerView_->setBackgroundColor(kit::Color::clear());
  view()->addSubview(footerView_);
  addFooterButton("我的订单", 0, 0, 0);
  // 54 is the 44-point first button plus a 10-point gap; the second button ends at 98 within the
  // 131-point footer.
  addFooterButton("继续购物", 1, 1, 54);
}

void BuySuccessViewController::addFooterButton(const std::string& title, int style, int tag, double y) {
  auto button = ICTypeButton::buttonWithType(kit::ButtonType::Custom, style);
  button->setFrame({10, y, footerView_->frame().width() - 14, kRowHeight});
  button->setTitle(title);
  button->setTag(tag);
  // Half the height gives fully rounded ends.
  button->layer().cornerRadius = kRowHeight / 2;
  // The weak capture keeps the button from holding the controller alive; a tap after the
  // controller is gone does nothing.
  button->addTarget(this, "clickButtonAtFooterView:", [weak = std::weak_ptr(self())](kit::Control& sender) {
    if (auto screen = weak.lock()) screen->clickButtonAtFooterView(static_cast<kit::Button&>(sender));
  });
  footerView_->addSubview(button);
}

void BuySuccessViewController::clickButtonAtFooterView(const kit::Button& sender) {
  switch (sender.tag()) {
    case 0:
      navigationController()->pushViewController(
          std::make_shared<MyOrderViewController>(MyOrderViewController::kFromBuySuccess), true);
      break;
    case 1:
      navigationController()->popToRootViewController(true);
      break;
    default:
      break;
  }
}

int BuySuccessViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return kRows;
}

std::shared_ptr<kit::TableViewCell> BuySuccessViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  auto cell = PlainTable::cell<BuySuccessCell>(tableView, BuySuccessCell::kNibName);
  cell->setCellContentWithTitle(rowText(indexPath.row));
  // The last row (row 2) has no separator under it.
  cell->viewLine()->setHidden(indexPath.row == kRows - 1);
  return cell;
}

std::string BuySuccessViewController::rowText(int row) const {
  // A missing key gives empty text, so that row shows its label alone, e.g. "订单号:".
  const auto member = [this](const char* key) { return model_fields::text(sourceModel_, key).value_or(""); };
  switch (row) {
    case 0:
      return "订单号:" + member("id");
    case 1:
      // With a subtotal of "59.00", this reads "订单金额:¥59.00".
      return "订单金额:¥" + member("subtotal");
    default:
      // Row 2 and any higher row land here.
      return "支付方式:" + member("payment_method");
  }
}

double BuySuccessViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

void BuySuccessViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                 const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  // Also dismisses any open keyboard.
  view()->endEditing(true);
}

}  // namespace shop
