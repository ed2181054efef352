/*
 * Runs the confirmation screen as a chain of requests. setLoadViewAction builds the table and both
 * bottom views, installs the payment continuation and starts refreshData. refreshData creates the
 * order, or for an unpaid order goes straight to its checkout path. orderCreated follows the
 * returned url to the order detail, which showOrderDetail keeps in sourceModel_ for the table, the
 * amounts and every order-id request. Footer taps reach clickFooterButton as codes that bind or
 * unbind a coupon. The pay bar starts clickPaymentButton: it gets the WeChat user, asks the server
 * for payment parameters and hands them to the app delegate. When WeChat answers, it queries the
 * order before pushing the success page.
 */
#include "store/ConfirmOrderViewController.h"

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "frame/WeChatPaymentBridge.h"
#include "platform/core/Log.h"
#include "platform/core/OpenStepText.h"
#include "platform/core/Text.h"
#include "platform/device/ShareClient.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "services/NetWorkHelper.h"
#include "services/models/ModelFields.h"
#include "services/syncCartCountFromCookie.h"
#include "store/BuySuccessViewController.h"
#include "store/ConfirmBottomView.h"
#include "store/ConfirmOrderBottomView.h"
#include "store/ConfirmOrderCell.h"
#include "store/MyCouponViewController.h"
#include "ui/AmountText.h"
#include "ui/ClearTableView.h"
#include "ui/PlainTable.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// One order row and the pay bar share this height; the table is shortened by the same amount so
// the bar fits under it.
constexpr double kOrderRowHeight = 44;

kit::ProgressHud& hud() {
  return kit::ProgressHud::shared();
}

// A missing reply gives nullopt, the same as a missing key.
std::optional<std::string> dataText(const std::optional<kit::Json>& data, const char* key) {
  return data ? model_fields::text(*data, key) : std::nullopt;
}

// Replies are checked to be JSON objects before any keys are read from them.
bool isDictionary(const std::optional<kit::Json>& data) {
  return data && data->is_object();
}

}  // namespace

ConfirmOrderViewController::ConfirmOrderViewController(std::vector<std::string> gamesID, std::int32_t type)
    : SubpageViewController("确认订单"), arrayGamesID_(std::move(gamesID)), viewType_(type) {}

void ConfirmOrderViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(false);
}

void ConfirmOrderViewController::setRefleshDataAction() {
  // If the tab controller is not an ICTabBarController, the cast gives null and the tab bar is
  // left as it is.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

void ConfirmOrderViewController::setLoadViewAction() {
  // Kept as a weak pointer; once it expires, sendPay does nothing.
  delegate_ = AppDelegate::shared();
  // Order matters here: refreshData's replies write into the table and the footer, so both must
  // exist first.
  buildTable();
  buildBottomViews();
  installPayContinuation();
  refreshData();
}

void ConfirmOrderViewController::buildTable() {
  ConfirmOrderCell::registerInterfaceFile();
  const kit::Size screen = kit::Screen::main().bounds().size;
  // The height leaves room for kBarsHeight and for the 44-point pay bar placed under the table.
  tableMain_ =
      ClearTableView::make({0, 0, screen.width, screen.height - kBarsHeight - kOrderRowHeight}, self(), "tableMain");
  view()->addSubview(tableMain_);

  // An 8-high clear header leaves a gap above the first row.
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, view()->frame().width(), 8});
  header->setBackgroundColor(kit::Color::clear());
  tableMain_->setTableHeaderView(std::move(header));
  // An empty inset lets the separators run across the full width of the table.
  tableMain_->setSeparatorInset({});
}

void ConfirmOrderViewController::buildBottomViews() {
  // Both files are registered before loadFirst, which builds the views through those factories, so
  // their buttons come out wired.
  ConfirmOrderBottomView::registerInterfaceFile();
  ConfirmBottomView::registerInterfaceFile();
  const kit::Size screen = kit::Screen::main().bounds().size;
  // The footer is not added to the view here; showOrderDetail sets it as the table footer once an
  // order has arrived.
  footerView_ = kit::Nib::loadFirst<ConfirmOrderBottomView>(ConfirmOrderBottomView::kNibName);
  footerView_->setIdentifier("footerView");
  footerView_->setBackgroundColor(kit::Color::clear());

  viewPay_ = kit::Nib::loadFirst<ConfirmBottomView>(ConfirmBottomView::kNibName);
  viewPay_->setIdentifier("viewPay");
  // The bar's top is at the screen height minus 44 minus kBarsHeight, the same place the table
  // ends.
  viewPay_->setFrame({0, screen.height - kOrderRowHeight - kBarsHeight, screen.width, kOrderRowHeight});
  view()->addSubview(viewPay_);
}

// Installed when the view is built and again when this screen hands a payment to the bridge, so the outcome
// reaches the screen that paid even after another confirmation screen was built.
void ConfirmOrderViewController::installPayContinuation() {
  AppDelegate::shared()->setWeChatBlock(
      WeChatPaymentBridge::continuation(self(), &ConfirmOrderViewController::weChatPayFinished));
}

void ConfirmOrderViewController::refreshData() {
  auto& network = NetWorkHelper::shareInstance();
  const std::weak_ptr<ConfirmOrderViewController> weak = self();
  // Unlike replyTo, this has no endFn and holds the screen weakly: the progress stays up while
  // orderCreated goes on to the detail request, and a closed screen drops the reply.
  const NetCallbacks created{.startFn = RequestHud::progress("生成订单..."),
                             .successFn =
                                 [weak](const std::optional<kit::Json>& data, const kit::Json&) {
                                   if (auto screen = weak.lock()) screen->orderCreated(data);
                                 },
                             .failureFn = RequestHud::showFailure()};
  // Cart orders are created even with no ids; the other two types need the first id and stop
  // quietly without one.
  if (viewType_ == kFromCart) return network.createOrderFromCartWithGameids(arrayGamesID_, created);
  if (arrayGamesID_.empty()) return;
  if (viewType_ == kBuyNow) return network.createOrderOneKeyWithGameId(arrayGamesID_.front(), created);
  // An unpaid order already exists, so there is no create step: its checkout path is fetched
  // directly. Any other type does nothing.
  if (viewType_ == kUnpaidOrder) getOrderDetailWithUrl("/orders/" + arrayGamesID_.front() + "/checkout");
}

void ConfirmOrderViewController::orderCreated(const std::optional<kit::Json>& data) {
  // syncCartCountFromCookie runs only for cart orders, before the url is checked.
  if (viewType_ == kFromCart) syncCartCountFromCookie("/cart/submit.json");
  const auto url = dataText(data, "url");
  // Without the order's own path the detail request would go to the server's root.
  if (!url || !url->starts_with('/')) return RequestHud::showDataError();
  getOrderDetailWithUrl(*url);
}

void ConfirmOrderViewController::getOrderDetailWithUrl(const std::string& url) {
  NetWorkHelper::shareInstance().getOrderDetailWithOrderUrl(
      url, replyTo("获取订单...", &ConfirmOrderViewController::showOrderDetail));
}

void ConfirmOrderViewController::showOrderDetail(const std::optional<kit::Json>& data) {
  // If the detail is missing or cannot be parsed, the previous sourceModel_ is left untouched.
  auto model = data ? Object_OrderDetail::fromJson(*data) : std::nullopt;
  if (!model) return RequestHud::showDataError();
  sourceModel_ = std::move(model);
  // Both lists become empty vectors when absent, so showAmounts and clickButtonCancelCoupon can
  // dereference them without a check.
  sourceModel_->payment_methods = sourceModel_->payment_methods.value_or(std::vector<kit::Json>{});
  sourceModel_->order_line_items = sourceModel_->order_line_items.value_or(std::vector<kit::Json>{});
  const auto& lineItems = *sourceModel_->order_line_items;
  // The first line item, if there is one, is taken as the bound coupon: its type_value fills the
  // code field and, when it is not empty, locks the field.
  if (!lineItems.empty()) footerView_->setCouponCode(model_fields::text(lineItems.front(), "type_value").value_or(""));
  // The footer appears only after a detail has loaded.
  tableMain_->setTableFooterView(footerView_);
  showAmounts();
  tableMain_->reloadData();
  hud().showSuccess("订单获取成功", true);
}

void ConfirmOrderViewController::showAmounts() {
  // With a coupon line, goods is rebuilt as subtotal plus discount: subtotal 90 and amount 10 show
  // goods 100 (written with one decimal), a discount of -¥10 and ¥90 to pay. Without a coupon
  // line, goods is the subtotal and the discount is 0.
  const auto& subtotal = sourceModel_->order_subtotal;
  std::string goods = subtotal.value_or("");
  std::string coupon = "0";
  if (const auto& lineItems = *sourceModel_->order_line_items; !lineItems.empty()) {
    const auto amount = model_fields::text(lineItems.front(), "amount");
    coupon = amount.value_or("");
    goods = AmountText::oneDecimal(AmountText::value(subtotal) + AmountText::value(amount));
  }
  const std::weak_ptr<ConfirmOrderViewController> weak = self();
  // Both handlers hold the screen weakly, because the views they are stored in are owned by the
  // screen and must not keep it alive.
  footerView_->setOrderContentWithGoodsPrice("¥" + goods, "-¥" + coupon, "0", [weak](int code) {
    if (auto screen = weak.lock()) screen->clickFooterButton(code);
  });
  viewPay_->setPrice("¥" + subtotal.value_or(""), [weak](int) {
    if (auto screen = weak.lock()) screen->clickPaymentButton();
  });
}

// Codes 0 and 1, the payment-method choices, need nothing here; payment starts only from the pay
// bar.
void ConfirmOrderViewController::clickFooterButton(int code) {
  switch (code) {
    case 2:
      navigationController()->pushViewController(std::make_shared<MyCouponViewController>(), true);
      break;
    case 3:
      clickButtonSureCoupon();
      break;
    case 4:
      clickButtonCancelCoupon();
      break;
    default:
      break;
  }
}

void ConfirmOrderViewController::clickButtonSureCoupon() {
  const std::string code = footerView_->getCouponCode();
  // An empty field stops before any request is sent.
  if (code.empty()) return hud().showError("请输入优惠码", true);
  NetWorkHelper::shareInstance().useCouponWithItem_type(
      "coupon", code, orderId(), replyTo("使用优惠码...", &ConfirmOrderViewController::couponBound));
}

void ConfirmOrderViewController::couponBound(const std::optional<kit::Json>& data) {
  auto coupon = data ? Object_Coupon::fromJson(*data) : std::nullopt;
  if (!coupon) return RequestHud::showDataError();
  modelCoupon_ = std::move(coupon);
  const auto& bound = *modelCoupon_;
  // The same arithmetic as showAmounts, but from the coupon reply: amount 10 and subtotal 90 show
  // goods 100 and ¥90 to pay.
  footerView_->setOrderContentWithGoodsPrice(
      "¥" + AmountText::oneDecimal(AmountText::value(bound.amount) + AmountText::value(bound.subtotal)),
      "-¥" + bound.amount.value_or(""), "0");
  // Showing the bound code locks the field, unless the reply's code is empty.
  footerView_->setCouponCode(bound.code.value_or(""));
  viewPay_->setPrice("¥" + bound.subtotal.value_or(""));
  hud().showSuccess("使用成功", true);
}

void ConfirmOrderViewController::clickButtonCancelCoupon() {
  std::optional<std::string> lineItemId;
  // The line item of a loaded detail comes first. A coupon bound on this screen is the fallback,
  // because couponBound does not add to order_line_items.
  if (sourceModel_ && sourceModel_->order_line_items && !sourceModel_->order_line_items->empty()) {
    lineItemId = model_fields::text(sourceModel_->order_line_items->front(), "id");
  } else if (modelCoupon_) {
    lineItemId = modelCoupon_->line_item_id;
  } else {
    return hud().showError("没有绑定的优惠码", true);
  }
  // lineItemId is passed on as it is, even as nullopt when the first item has no id.
  NetWorkHelper::shareInstance().deleteCouponWithOrder_id(
      orderId(), lineItemId, "delete", replyTo("正在取消...", &ConfirmOrderViewController::couponUnbound));
}

void ConfirmOrderViewController::couponUnbound(const std::optional<kit::Json>& data) {
  if (!isDictionary(data)) return RequestHud::showDataError();
  const std::string subtotal = dataText(data, "subtotal").value_or("");
  footerView_->setOrderContentWithGoodsPrice("¥" + subtotal, "-¥0", "0");
  viewPay_->setPrice("¥" + subtotal);
  footerView_->setCouponCode("");
  // With the line items emptied and modelCoupon_ dropped, a second cancel stops at the error
  // instead of sending a request.
  if (sourceModel_) sourceModel_->order_line_items = std::vector<kit::Json>{};
  modelCoupon_.reset();
  hud().showSuccess("取消成功", true);
}

void ConfirmOrderViewController::clickPaymentButton() {
  // With no detail or no payment method, the tap does nothing; only the first method's name is
  // used.
  if (!sourceModel_ || !sourceModel_->payment_methods || sourceModel_->payment_methods->empty()) return;
  const auto paymentMethod = model_fields::text(sourceModel_->payment_methods->front(), "name");
  kit::ShareClient::current()->getUserInfo(
      kit::SharePlatform::WeChatSession,
      [screen = self(), paymentMethod](bool success, const kit::ShareUser& user, const kit::ShareError& error) {
        // A failed lookup only logs the error code; nothing is shown on screen.
        if (!success) return kit::Log::info(std::to_string(error.code));
        // openID_ must be set before askForPayment, which sends it to the server with the order
        // id.
        screen->openID_ = user.uid;
        screen->askForPayment(paymentMethod);
      });
}

void ConfirmOrderViewController::askForPayment(const std::optional<std::string>& paymentMethod) {
  NetWorkHelper::shareInstance().getThirdPaymentDataWithPaymentMethod(
      paymentMethod, orderId(), openID_, replyTo("获取支付信息...", &ConfirmOrderViewController::paymentDataReceived));
}

void ConfirmOrderViewController::paymentDataReceived(const std::optional<kit::Json>& data) {
  // The parameters sit under params_info; if that object is missing, modelWeChat_ is cleared
  // below.
  const auto params = data ? model_fields::object(*data, "params_info") : std::nullopt;
  // Parameters of an earlier attempt belong to an earlier prepay: never hand them to WeChat again.
  modelWeChat_ = params ? Object_WeChatInfo::fromJson(*params) : std::nullopt;
  if (!modelWeChat_) return RequestHud::showDataError();
  sendPay(modelWeChat_);
  hud().showSuccess("获取成功成功", true);
}

void ConfirmOrderViewController::sendPay(const std::optional<Object_WeChatInfo>& info) {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  AppDelegate::shared()->setOpenID(openID_);
  // The open id is stored on the app delegate, and the continuation is installed again, before the
  // parameters are handed over.
  installPayContinuation();
  delegate->sendPay(info);
}

void ConfirmOrderViewController::weChatPayFinished(bool success) {
  // When the payment fails, the order is not queried.
  if (!success) return hud().showError("支付失败", true);
  NetWorkHelper::shareInstance().queryOrderWithOrder_id(
      orderId(), {.startFn = RequestHud::progress("获取订单状态..."),
                  .endFn = RequestHud::dismiss(),
                  .successFn =
                      [weak = std::weak_ptr(self())](const std::optional<kit::Json>& data, const kit::Json&) {
                        if (auto screen = weak.lock()) screen->orderQueried(data);
                      },
                  .failureFn = RequestHud::showFailure()});
}

void ConfirmOrderViewController::orderQueried(const std::optional<kit::Json>& data) {
  // The reply is logged before any check, and "(null)" is logged when it is absent.
  kit::Log::info(data ? kit::openstep::description(*data) : "(null)");
  // A reply that says nothing about the order is no confirmation of the payment.
  if (!isDictionary(data)) return RequestHud::showDataError();
  // Only a completed value that integerValue turns into something other than 0 leads to the
  // success page, which is given the whole reply.
  if (kit::text::integerValue(dataText(data, "completed").value_or("")) == 0) return hud().showError("支付失败", true);
  auto success = std::make_shared<BuySuccessViewController>();
  success->setSourceModel(*data);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(success), true);
  hud().showSuccess("获取成功", true);
}

NetCallbacks ConfirmOrderViewController::replyTo(const char* progressText, Received received) {
  // std::invoke calls the member pointer on the held screen, so each step names only its handler,
  // such as &ConfirmOrderViewController::couponBound.
  return {.startFn = RequestHud::progress(progressText),
          .endFn = RequestHud::dismiss(),
          .successFn = [screen = self(), received](const std::optional<kit::Json>& data,
                                                   const kit::Json&) { std::invoke(received, *screen, data); },
          .failureFn = RequestHud::showFailure()};
}

std::optional<std::string> ConfirmOrderViewController::orderId() const {
  // Before a detail has loaded, every order request is sent with nullopt as its order id.
  return sourceModel_ ? sourceModel_->order_id : std::nullopt;
}

int ConfirmOrderViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  // Zero rows until a detail loads, so the table has nothing to draw before sourceModel_ is set.
  return sourceModel_ ? static_cast<int>(sourceModel_->order_games.size()) : 0;
}

std::shared_ptr<kit::TableViewCell> ConfirmOrderViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  auto cell = PlainTable::cell<ConfirmOrderCell>(tableView, ConfirmOrderCell::kNibName);
  const auto& game = sourceModel_->order_games.at(static_cast<std::size_t>(indexPath.row));
  cell->setCellContentWithName(game.title.value_or(""), game.price.value_or(""));
  // The separator is hidden on the last row only: with 3 games, row 2 hides it.
  cell->viewLine()->setHidden(indexPath.row == tableView_numberOfRowsInSection(tableView, indexPath.section) - 1);
  return cell;
}

double ConfirmOrderViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kOrderRowHeight;
}

void ConfirmOrderViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                   const kit::IndexPath& indexPath) {
  // The selection highlight is cleared at once, and editing ends, which closes the coupon field's
  // keyboard.
  tableView.deselectRowAtIndexPath(indexPath, false);
  view()->endEditing(true);
}

}  // namespace shop
