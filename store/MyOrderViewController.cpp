/*
 * Runs the My Orders screen. setLoadViewAction lays out three filter buttons under clear tap
 * buttons, with the order table below, then selects the first filter. A filter stores its
 * viewType_, highlights its button and asks pager_ to refresh, leading to refreshData for page 1;
 * the footer calls loadData for later pages. The pager hands each response to ordersArrived, which
 * fills arraySource_ and reloads the table. Rows are sized by game count, filled with game lines
 * and amounts, and show pay and cancel only when unpaid; their buttons carry the row as tag.
 */
#include "store/MyOrderViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "services/ICRuntimeHelper.h"
#include "services/NetWorkHelper.h"
#include "store/ConfirmOrderViewController.h"
#include "store/MyOrderCellSubView.h"
#include "store/MyOrderTableViewCell.h"
#include "ui/AmountText.h"
#include "ui/ClearTableView.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {

const kit::Color kFilterBlue = kit::Color::rgb(62, 104, 181);
const kit::Color kFilterGrey = kit::Color::rgb(236, 236, 236);
constexpr double kFilterY = 7;
constexpr double kFilterHeight = 30;
// The vertical step per game line: a 30-point line plus 6 points of gap.
constexpr double kGameLineHeight = 36;
// Shared by the unpaid filter and bindRowButtons, so the filter and the row buttons agree on which
// state is unpaid.
constexpr char kUnpaid[] = "in_checkout";

struct Filter {
  const char* title;
  const char* viewType;
};
// The index is the tag of the tap buttons and the tag clickButtonTop takes.
constexpr Filter kFilters[] = {{"全部", "all"}, {"未付款", kUnpaid}, {"已完成", "completed"}};

// Background and title both start blue, so the title shows only once clickButtonTop sets grey or
// selects it for white text; setLoadViewAction does this right after.
std::shared_ptr<kit::Button> filterButton(const kit::Rect& frame, const Filter& filter) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setBackgroundColor(kFilterBlue);
  button->setTitle(filter.title);
  button->setTitleColor(kFilterBlue);
  button->setTitleColor(kit::Color::white(), kit::ControlState::Selected);
  button->titleLabel()->setFont(kit::Font::system(16));
  button->layer().borderWidth = 1;
  button->layer().borderColor = kFilterBlue;
  return button;
}

}  // namespace

void MyOrderViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("我的订单");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightItemWith(nullptr);
}

void MyOrderViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(false);
}

void MyOrderViewController::setNavLeftAction() {
  auto navigation = navigationController();
  // From the personal tab this is a plain pop. Any other fatherView_ selects tab 2 first, then
  // drops the whole stack without animation.
  if (fatherView_ == kFromPersonalTab) {
    if (navigation) navigation->popViewController(true);
    return;
  }
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController()))
    tabs->selectViewControllerAtIndex(2);
  if (navigation) navigation->popToRootViewController(false);
}

void MyOrderViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  buildFilters(width);
  buildTable(width, height);
  arraySource_.clear();
  clickButtonTop(0);
}

void MyOrderViewController::buildFilters(double width) {
  // Three equal buttons across the width less 10 on each side. A width of 320 gives 100 each, at x
  // 10, 110 and 210.
  const double buttonWidth = (width - 20) / 3;
  buttonAll_ = filterButton({10, kFilterY, buttonWidth, kFilterHeight}, kFilters[0]);
  buttonAll_->setIdentifier("buttonAll");
  buttonNoPay_ = filterButton({buttonAll_->frame().maxX(), kFilterY, buttonWidth, kFilterHeight}, kFilters[1]);
  buttonNoPay_->setIdentifier("buttonNoPay");
  buttonFinish_ = filterButton({buttonNoPay_->frame().maxX(), kFilterY, buttonWidth, kFilterHeight}, kFilters[2]);
  buttonFinish_->setIdentifier("buttonFinish");
  for (const auto& button : {buttonAll_, buttonNoPay_, buttonFinish_}) view()->addSubview(button);

  // Clear buttons on top take the taps; the first one reaches up to the navigation bar.
  const kit::Rect tapAreas[] = {{10, 0, buttonWidth, 37},
                                {buttonAll_->frame().maxX(), 0, buttonWidth, kFilterHeight},
                                {buttonNoPay_->frame().maxX(), 0, buttonWidth, kFilterHeight}};
  // Each tag indexes kFilters. The lambda holds only a weak pointer, so the button does not keep
  // the screen alive.
  for (int tag = 0; tag < 3; ++tag) {
    auto tap = std::make_shared<kit::Button>(tapAreas[tag]);
    tap->setIdentifier("buttonTop" + std::to_string(tag));
    tap->setBackgroundColor(kit::Color::clear());
    tap->setTag(tag);
    tap->addTarget(this, "clickButtonTop", [weak = std::weak_ptr(self())](kit::Control& sender) {
      if (auto screen = weak.lock()) screen->clickButtonTop(sender.tag());
    });
    view()->addSubview(tap);
  }
}

void MyOrderViewController::buildTable(double width, double height) {
  // 7 + 30 + 7 = 44. A 568-point screen gives a table 568 - 64 - 37 - 7 = 460 tall.
  const double top = kFilterY + kFilterHeight + 7;
  tableMain_ =
      ClearTableView::make({0, top, width, (height - 64) - (kFilterHeight + kFilterY) - 7}, self(), "tableMain");
  auto edge = std::make_shared<kit::View>(kit::Rect{0, 0, view()->frame().width(), 1});
  edge->setBackgroundColor(kit::Color::clear());
  tableMain_->setTableHeaderView(edge);
  tableMain_->setTableFooterView(edge);
  tableMain_->setSeparatorInset({});
  view()->addSubview(tableMain_);

  auto header = std::make_shared<kit::RefreshHeader>();
  header->setRefreshingTarget(self(), &MyOrderViewController::refreshData);
  tableMain_->setRefreshHeader(std::move(header));
  auto footer = std::make_shared<kit::RefreshFooter>();
  footer->setRefreshingTarget(self(), &MyOrderViewController::loadData);
  tableMain_->setRefreshFooter(std::move(footer));
  // ordersArrived's count of received orders is what the pager gets back for each page.
  pager_.attach(*tableMain_, true, [this](const std::optional<kit::Json>& data, bool firstPage) {
    return ordersArrived(data, firstPage);
  });
}

void MyOrderViewController::setRefleshDataAction() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
  // The header's refreshing target is refreshData, set in buildTable.
  tableMain_->refreshHeader()->beginRefreshing();
}

void MyOrderViewController::clickButtonTop(int tag) {
  // All three are reset to grey and unselected first, so tags 0 to 2 highlight exactly one. Any
  // other tag highlights none and keeps viewType_, yet still refreshes.
  const std::shared_ptr<kit::Button> buttons[] = {buttonAll_, buttonNoPay_, buttonFinish_};
  for (const auto& button : buttons) {
    button->setBackgroundColor(kFilterGrey);
    button->setSelected(false);
  }
  if (tag >= 0 && tag < 3) {
    viewType_ = kFilters[tag].viewType;
    buttons[tag]->setBackgroundColor(kFilterBlue);
    buttons[tag]->setSelected(true);
  }
  pager_.refreshAfresh([this] { refreshData(); });
}

void MyOrderViewController::refreshData() {
  // firstPage runs before page() is read, so any page change it makes is in the request.
  auto callbacks = pager_.firstPage(self());
  NetWorkHelper::shareInstance().getMyOrderListWithType(viewType_, std::to_string(pager_.page()), std::move(callbacks));
}

void MyOrderViewController::loadData() {
  // With no callbacks from nextPage, no request is sent.
  if (auto callbacks = pager_.nextPage(self())) {
    NetWorkHelper::shareInstance().getMyOrderListWithType(viewType_, std::to_string(pager_.page()),
                                                          std::move(*callbacks));
  }
}

// A first page that is no list keeps the rows shown.
std::size_t MyOrderViewController::ordersArrived(const std::optional<kit::Json>& data, bool firstPage) {
  // Missing data is decoded as an empty Json; no list means records is empty.
  auto records = ICRuntimeHelper::analysArrayData<Object_MyOrderList>(data.value_or(kit::Json()));
  if (records && firstPage) arraySource_.clear();
  // Later pages append, so 10 rows plus a second page of 10 make 20. The table reloads even when
  // nothing decoded.
  if (records) arraySource_.insert(arraySource_.end(), records->begin(), records->end());
  tableMain_->reloadData();
  return records ? records->size() : 0;
}

const Object_MyOrderList* MyOrderViewController::orderAt(int row) const {
  // Out-of-range rows, including negative tags, give null.
  if (row < 0 || static_cast<std::size_t>(row) >= arraySource_.size()) return nullptr;
  return &arraySource_[static_cast<std::size_t>(row)];
}

int MyOrderViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return static_cast<int>(arraySource_.size());
}

double MyOrderViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  const auto games = orderAt(indexPath.row)->order_games.size();
  // Two games give 36 × 2 + 120 = 192 and one gives 156, the design height. None gives 126, which
  // shrinks the container to 6.
  return games > 0 ? kGameLineHeight * static_cast<double>(games) + 120 : 126;
}

std::shared_ptr<kit::TableViewCell> MyOrderViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // On a miss, register the builder and load a fresh cell with no selection highlight.
  auto cell = tableView.dequeueReusableCell<MyOrderTableViewCell>(MyOrderTableViewCell::kNibName);
  if (!cell) {
    MyOrderTableViewCell::registerInterfaceFile();
    cell = kit::Nib::loadFirst<MyOrderTableViewCell>(MyOrderTableViewCell::kNibName);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
  }
  cell->setBackgroundColor(kit::Color::clear());
  const auto& order = *orderAt(indexPath.row);
  const float gamesSum = fillGames(*cell, order);
  // The discount is derived, not read: the game prices' sum minus the subtotal. Games of 30 and 20
  // with a subtotal of 45 give 5.
  const float coupon = gamesSum - AmountText::value(order.subtotal);
  cell->setCellContentWithOrderID(order.id, order.state, order.subtotal,
                                  coupon == 0 ? "0" : AmountText::oneDecimal(coupon), order.subtotal);
  bindRowButtons(*cell, order, indexPath.row);
  return cell;
}

// A reused row loses the game lines of the order it showed before, also when this order has none.
float MyOrderViewController::fillGames(MyOrderTableViewCell& cell, const Object_MyOrderList& order) {
  // Lines are removed from the back until none remain, so the list shrinks without being iterated.
  const auto& container = cell.viewContainer();
  while (!container->subviews().empty()) container->subviews().back()->removeFromSuperview();
  MyOrderCellSubView::registerInterfaceFile();
  // The container sits 16 in from each side, so a 320 screen gives 288, the line's design width.
  const double width = kit::Screen::main().bounds().width() - 32;
  float gamesSum = 0;
  double y = 0;
  for (const auto& game : order.order_games) {
    auto line = kit::Nib::loadFirst<MyOrderCellSubView>(MyOrderCellSubView::kNibName);
    line->setFrame({0, y, width, 30});
    container->addSubview(line);
    line->setViewContentWithName(game.name, game.price);
    // Summed as float from each price's text, alongside the lines.
    gamesSum += AmountText::value(game.price);
    y += kGameLineHeight;
  }
  return gamesSum;
}

// Only an unpaid order can be paid or cancelled; any other state, a state of no known name included, hides both.
void MyOrderViewController::bindRowButtons(MyOrderTableViewCell& cell, const Object_MyOrderList& order, int row) {
  // A missing state never equals kUnpaid, so it too hides both buttons.
  const bool unpaid = order.state == kUnpaid;
  const std::weak_ptr weak = self();
  for (const auto& button : {cell.buttonCancle(), cell.buttonPay()}) {
    button->setHidden(!unpaid);
    // The row tag lets the click handlers find the order through orderAt.
    button->setTag(row);
  }
  cell.buttonCancle()->addTarget(this, "clickButtonCancel", [weak](kit::Control& sender) {
    if (auto screen = weak.lock()) screen->clickButtonCancel(sender.tag());
  });
  cell.buttonPay()->addTarget(this, "clickButtonPay", [weak](kit::Control& sender) {
    if (auto screen = weak.lock()) screen->clickButtonPay(sender.tag());
  });
}

void MyOrderViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  view()->endEditing(true);
}

void MyOrderViewController::clickButtonPay(int tag) {
  // A stale or out-of-range tag does nothing.
  const auto* order = orderAt(tag);
  if (!order) return;
  // An order with no id is confirmed with an empty id.
  auto confirm = std::make_shared<ConfirmOrderViewController>(std::vector{order->id.value_or("")},
                                                              ConfirmOrderViewController::kUnpaidOrder);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(confirm), true);
}

void MyOrderViewController::clickButtonCancel(int tag) {
  const auto* order = orderAt(tag);
  if (!order) return;
  // On success the header refresh refetches page 1 of the current filter; this callback holds a
  // strong pointer to the screen.
  NetWorkHelper::shareInstance().cancleMyOrderListWithOrderID(
      order->id,
      {.startFn = RequestHud::progress("正在取消..."),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self()](const std::optional<kit::Json>&,
                                      const kit::Json&) { screen->tableMain_->refreshHeader()->beginRefreshing(); },
       .failureFn = RequestHud::showFailure()});
}

}  // namespace shop
