/*
 * Runs the cart screen, which is shown either as a tab or pushed from goods detail (viewFather_ ==
 * kFromGoodsDetail). That choice decides the back button, the tab bar, the layout and what "去逛逛"
 * does. setRefleshDataAction lays the screen out and calls loadCart, whose response fills
 * arraySource_. arraySelect_ is a parallel vector of "1"/"0" marks, one per row. Row taps and
 * select-all change the marks and recompute the total in the bottom bar. Clearing pushes an order
 * with the marked ids, and a row's delete callback calls the removal service and then lineRemoved.
 */
#include "store/TabThreeViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "services/ICRuntimeHelper.h"
#include "services/NetWorkHelper.h"
#include "services/syncCartCountFromCookie.h"
#include "store/ConfirmOrderViewController.h"
#include "store/ShoppingCartBottomView.h"
#include "store/ShoppingCartCell.h"
#include "ui/AmountText.h"
#include "ui/ClearTableView.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// Selection flags are strings; arraySelect_[i] belongs to arraySource_[i].
constexpr char kMarked[] = "1";
constexpr char kUnmarked[] = "0";
const kit::Color kGoTitle = kit::Color::rgb(75, 76, 78);

}  // namespace

void TabThreeViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("购物车");
  setNavLeftItemWith(nullptr);
  setNavRightItemWith(nullptr);
  // A back button appears only when pushed from goods detail; it pops through setNavLeftAction.
  if (viewFather_ == kFromGoodsDetail) setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
}

void TabThreeViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  // The bar is made opaque on each appearance. It is set back to translucent on leaving only in
  // the pushed case.
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(false);
}

void TabThreeViewController::viewWillDisappear(bool animated) {
  X6FatherViewController::viewWillDisappear(animated);
  if (viewFather_ != kFromGoodsDetail) return;
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(true);
}

void TabThreeViewController::viewDidAppear(bool animated) {
  X6FatherViewController::viewDidAppear(animated);
  // The bottom bar is attached while the screen is visible and detached when it disappears.
  if (viewBottom_) view()->addSubview(viewBottom_);
}

void TabThreeViewController::viewDidDisappear(bool animated) {
  X6FatherViewController::viewDidDisappear(animated);
  if (viewBottom_) viewBottom_->removeFromSuperview();
}

void TabThreeViewController::setNavLeftAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

std::shared_ptr<ICTabBarController> TabThreeViewController::tabFrame() const {
  return std::dynamic_pointer_cast<ICTabBarController>(tabBarController());
}

void TabThreeViewController::setLoadViewAction() {
  const auto [width, height] = screenBounds().size;
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(kit::RectEdge::None);
  buildDefaultView(width);

  // Table height leaves room for the bars, the tab bar and the bottom bar.
  tableMain_ =
      ClearTableView::make({0, 0, width, height - kBarsHeight - kTabBarHeight - kBottomBarHeight}, self(), "tableMain");
  view()->addSubview(tableMain_);

  buildBottomBar(width, height);
  arraySource_.clear();
  arraySelect_.clear();
  // The empty-cart view starts on top; showCartIsEmpty hides it once lines exist.
  view()->bringSubviewToFront(viewDefault_);
}

void TabThreeViewController::buildDefaultView(double width) {
  viewDefault_ = std::make_shared<kit::View>(screenBounds());
  viewDefault_->setIdentifier("viewDefault");
  viewDefault_->setBackgroundColor(kit::Color::clear());
  view()->addSubview(viewDefault_);

  auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 53, width, width * 0.396875});
  picture->setBackgroundColor(kit::Color::clear());
  picture->setContentMode(kit::ContentMode::AspectFit);
  picture->setImage(kit::Image::named("shoppingcar_defaultImage"));
  viewDefault_->addSubview(picture);

  // Where the design puts it: a little right of centre.
  auto go = std::make_shared<kit::Button>(
      kit::Rect{(width - width * 0.184375) / 2, picture->frame().maxY() + 20, width * 0.203125, width * 0.09375});
  go->setIdentifier("buttonGo");
  go->setBackgroundColor(kit::Color::clear());
  go->setTitle("去逛逛");
  go->setTitleColor(kGoTitle);
  go->titleLabel()->setFont(kit::Font::system(16));
  go->layer().borderWidth = 0.5;
  go->layer().borderColor = kGoTitle;
  go->addTarget(this, "clickButtonGo", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonGo();
  });
  viewDefault_->addSubview(go);
}

void TabThreeViewController::buildBottomBar(double width, double height) {
  ShoppingCartBottomView::registerInterfaceFile();
  // The interface file is registered before the nib is loaded.
  viewBottom_ = kit::Nib::loadFirst<ShoppingCartBottomView>(ShoppingCartBottomView::kNibName, this);
  viewBottom_->setIdentifier("viewBottom");
  viewBottom_->setFrame({0, height - kTabBarHeight - kBarsHeight - kBottomBarHeight, width, kBottomBarHeight});
  view()->addSubview(viewBottom_);
  // The first total reads "0.0", while each refresh resets it to "0".
  viewBottom_->setViewContentWithAllPrice("0.0");
  const std::weak_ptr weak = self();
  // Both bottom-bar callbacks hold the screen weakly.
  viewBottom_->setClickSelectBt([weak](bool selected) {
    if (auto screen = weak.lock()) screen->clickSelectAll(selected);
  });
  viewBottom_->setClickClearingBt([weak] {
    if (auto screen = weak.lock()) screen->clickClearing();
  });
}

void TabThreeViewController::setRefleshDataAction() {
  layoutForViewFather();
  // Each refresh unchecks select-all and zeroes the total before the new cart arrives.
  viewBottom_->setSelectButton(false);
  viewBottom_->setViewContentWithAllPrice("0");
  loadCart();
}

void TabThreeViewController::layoutForViewFather() {
  const auto [width, height] = screenBounds().size;
  // When pushed, no tab-bar height is subtracted and the tab bar is hidden, so the bottom bar
  // drops to the screen's base.
  const bool pushed = viewFather_ == kFromGoodsDetail;
  const double tabBar = pushed ? 0 : kTabBarHeight;
  viewBottom_->setFrame({0, height - tabBar - kBarsHeight - kBottomBarHeight, width, kBottomBarHeight});
  tableMain_->setFrame({0, 0, width, height - kBarsHeight - tabBar - kBottomBarHeight});
  if (auto tabs = tabFrame()) tabs->hideTabBar(pushed);
}

void TabThreeViewController::loadCart() {
  NetWorkHelper::shareInstance().getCartDataWithStartFn(
      {.startFn = RequestHud::progress("正在加载"),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self()](const std::optional<kit::Json>& data,
                                      const kit::Json&) { screen->cartLoaded(data); },
       .failureFn = RequestHud::showFailure()});
}

void TabThreeViewController::cartLoaded(const std::optional<kit::Json>& data) {
  // Missing data or a failed parse yields an empty cart rather than keeping stale lines.
  arraySource_ = ICRuntimeHelper::analysArrayData<Object_CartList>(data.value_or(kit::Json()))
                     .value_or(std::vector<Object_CartList>{});
  // Every load clears all marks, keeping arraySelect_ the same length as arraySource_.
  arraySelect_.assign(arraySource_.size(), kUnmarked);
  tableMain_->reloadData();
  showCartIsEmpty();
}

void TabThreeViewController::showCartIsEmpty() {
  viewDefault_->setHidden(!arraySource_.empty());
}

int TabThreeViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return static_cast<int>(arraySource_.size());
}

double TabThreeViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  // Rows are a fifth of the width, 64 points on a 320-point screen.
  return screenBounds().width() * 0.2;
}

std::shared_ptr<kit::TableViewCell> TabThreeViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // A reused cell keeps its setup; only a freshly loaded cell gets the selection style and clear
  // background.
  auto cell = tableView.dequeueReusableCell<ShoppingCartCell>(ShoppingCartCell::kNibName);
  if (!cell) {
    ShoppingCartCell::registerInterfaceFile();
    cell = kit::Nib::loadFirst<ShoppingCartCell>(ShoppingCartCell::kNibName, this);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
  }
  const auto& line = arraySource_.at(static_cast<std::size_t>(indexPath.row));
  cell->setCellContentWithImage(line.product_image, line.title, line.sale_price,
                                arraySelect_.at(static_cast<std::size_t>(indexPath.row)) != kUnmarked);

  // The old price shows only for a discounted line; the cut-off badge shows only when
  // badgeDiscount returns text.
  const bool discounted = PriceText::isDiscounted(line.list_price, line.sale_price);
  const auto discount = PriceText::badgeDiscount(line.list_price, line.sale_price);
  cell->labelOldPrice()->setHidden(!discounted);
  cell->labelCutOff()->setHidden(!discount);
  if (discounted) {
    cell->labelOldPrice()->setText(PriceText::price(line.list_price));
    cell->labelOldPrice()->setLineType(0);
  }
  if (discount) cell->labelCutOff()->setText(*discount);
  // Captures the line id instead of the row, so deletion still finds the line after rows shift. A
  // missing id becomes "".
  cell->setBlock([weak = std::weak_ptr(self()), lineId = line.id.value_or("")] {
    if (auto screen = weak.lock()) screen->removeLine(lineId);
  });
  return cell;
}

void TabThreeViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                               const kit::IndexPath& indexPath) {
  auto& mark = arraySelect_.at(static_cast<std::size_t>(indexPath.row));
  // Toggles the mark, redraws just that row and recomputes the total.
  mark = mark == kUnmarked ? kMarked : kUnmarked;
  tableView.reloadRowsAtIndexPaths({indexPath}, kit::RowAnimation::Fade);
  showMarkedTotal();
  // Select-all is unchecked on every row tap, even when every row ends up marked.
  viewBottom_->setSelectButton(false);
}

void TabThreeViewController::clickSelectAll(bool selected) {
  // Marks every line or none, matching the select-all button's new state.
  arraySelect_.assign(arraySource_.size(), selected ? kMarked : kUnmarked);
  showMarkedTotal();
  tableMain_->reloadData();
}

void TabThreeViewController::clickClearing() {
  std::vector<std::string> gameIds;
  for (std::size_t row = 0; row < arraySource_.size(); ++row) {
    // Collects marked lines' ids in row order; a line without an id contributes "".
    if (arraySelect_[row] == kMarked) gameIds.push_back(arraySource_[row].id.value_or(""));
  }
  // With nothing marked, shows an error and pushes nothing.
  if (gameIds.empty()) return kit::ProgressHud::shared().showError("未选择游戏", true);
  auto confirm =
      std::make_shared<ConfirmOrderViewController>(std::move(gameIds), ConfirmOrderViewController::kFromCart);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(confirm), true);
}

void TabThreeViewController::removeLine(const std::string& lineId) {
  NetWorkHelper::shareInstance().removeGoodsFromCartWithGameIds(
      lineId, {.startFn = RequestHud::progress("正在删除..."),
               .endFn = RequestHud::dismiss(),
               .successFn = [screen = self(), lineId](const std::optional<kit::Json>&,
                                                      const kit::Json&) { screen->lineRemoved(lineId); },
               .failureFn = RequestHud::showFailure()});
}

void TabThreeViewController::lineRemoved(const std::string& lineId) {
  syncCartCountFromCookie("/cart/remove.json");
  // Finds the first line with that id; if it is already gone, nothing changes.
  const auto line = std::ranges::find(arraySource_, lineId, [](const Object_CartList& l) { return l.id.value_or(""); });
  if (line == arraySource_.end()) return;
  const auto row = line - arraySource_.begin();
  arraySource_.erase(line);
  // Erases the same row from arraySelect_ so the two vectors stay aligned.
  arraySelect_.erase(arraySelect_.begin() + row);
  // Shows the total with one decimal even when it is zero, unlike showMarkedTotal's plain "0".
  viewBottom_->setViewContentWithAllPrice(AmountText::oneDecimal(markedSum()));
  showCartIsEmpty();
  tableMain_->reloadData();
}

float TabThreeViewController::markedSum() const {
  float sum = 0;
  for (std::size_t row = 0; row < arraySource_.size(); ++row) {
    // Adds the sale price of each marked line as a float.
    if (arraySelect_[row] == kMarked) sum += AmountText::value(arraySource_[row].sale_price);
  }
  return sum;
}

void TabThreeViewController::showMarkedTotal() {
  const float sum = markedSum();
  viewBottom_->setViewContentWithAllPrice(sum == 0 ? "0" : AmountText::oneDecimal(sum));
}

void TabThreeViewController::clickButtonGo() {
  // From goods detail it pops to the navigation root; as a tab it switches to tab 0.
  if (viewFather_ == kFromGoodsDetail) {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
    return;
  }
  if (auto tabs = tabFrame()) tabs->selectViewControllerAtIndex(0);
}

}  // namespace shop
