#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/RefreshesData.h"
#include "frame/SubpageViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "services/NetCallbacks.h"
#include "services/models/Object_Coupon.h"
#include "services/models/Object_OrderDetail.h"
#include "services/models/Object_WeChatInfo.h"

namespace kit {
class TableView;
}

namespace shop {

class ConfirmBottomView;
class ConfirmOrderBottomView;
class sendMsgToWeChatViewDelegate;

// The order-confirmation screen: turns the cart's marked lines (kFromCart), one product bought at once (kBuyNow)
// or an unpaid order (kUnpaidOrder) into an order on the server, shows its games and amounts, binds and unbinds one
// coupon code, and pays through WeChat up to the buy-success page.
class ConfirmOrderViewController : public SubpageViewController,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate,
                                   public RefreshesData {
 public:
  // The type: where the order comes from.
  static constexpr std::int32_t kFromCart = 0;
  static constexpr std::int32_t kBuyNow = 1;
  static constexpr std::int32_t kUnpaidOrder = 2;

  // initWithGamesID:Type: — product ids from the cart and for buy now, one order id for an unpaid order.
  ConfirmOrderViewController(std::vector<std::string> gamesID, std::int32_t type);

  std::string className() const override { return "ConfirmOrderViewController"; }
  bool isKindOfClass(std::string_view name) const override {
    return name == "ConfirmOrderViewController" || SubpageViewController::isKindOfClass(name);
  }

  void viewWillAppear(bool animated) override;
  void setNavRightAction() override {}
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // Creates the order again by the screen's type (or fetches the unpaid order again).
  void refreshData() override;
  void getOrderDetailWithUrl(const std::string& url);
  void clickButtonSureCoupon();
  void clickButtonCancelCoupon();

  // The road of a payment: the WeChat user's id, the payment parameters, the WeChat client, then the server's
  // word on the order.
  void clickPaymentButton();
  void sendPay(const std::optional<Object_WeChatInfo>& info);
  // The continuation: the WeChat client's answer, or the person back in the app while the payment was pending.
  void weChatPayFinished(bool success);

  int tableView_numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> tableView_cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) override;
  double tableView_heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void tableView_didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

  std::shared_ptr<sendMsgToWeChatViewDelegate> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<kit::TableView>& tableMain() const { return tableMain_; }
  const std::shared_ptr<ConfirmOrderBottomView>& footerView() const { return footerView_; }
  const std::shared_ptr<ConfirmBottomView>& viewPay() const { return viewPay_; }
  const std::string& openID() const { return openID_; }
  const std::vector<std::string>& arrayGamesID() const { return arrayGamesID_; }
  std::int32_t viewType() const { return viewType_; }
  const std::optional<Object_OrderDetail>& sourceModel() const { return sourceModel_; }
  const std::optional<Object_Coupon>& modelCoupon() const { return modelCoupon_; }
  const std::optional<Object_WeChatInfo>& modelWeChat() const { return modelWeChat_; }

 private:
  std::shared_ptr<ConfirmOrderViewController> self() {
    return std::static_pointer_cast<ConfirmOrderViewController>(shared_from_this());
  }
  void buildTable();
  void buildBottomViews();
  void installPayContinuation();
  void orderCreated(const std::optional<kit::Json>& data);
  void showOrderDetail(const std::optional<kit::Json>& data);
  void showAmounts();
  void clickFooterButton(int code);
  void couponBound(const std::optional<kit::Json>& data);
  void couponUnbound(const std::optional<kit::Json>& data);
  void askForPayment(const std::optional<std::string>& paymentMethod);
  void paymentDataReceived(const std::optional<kit::Json>& data);
  void queryOrder();
  void orderQueried(const std::optional<kit::Json>& data);
  std::optional<std::string> orderId() const;
  using Received = void (ConfirmOrderViewController::*)(const std::optional<kit::Json>& data);
  // A request that keeps the screen until its reply: its progress text, then the reply's data to `received`.
  NetCallbacks replyTo(const char* progressText, Received received);

  std::weak_ptr<sendMsgToWeChatViewDelegate> delegate_;
  std::shared_ptr<kit::TableView> tableMain_;
  std::shared_ptr<ConfirmOrderBottomView> footerView_;
  std::shared_ptr<ConfirmBottomView> viewPay_;
  std::string openID_;
  std::vector<std::string> arrayGamesID_;
  std::int32_t viewType_ = kFromCart;
  std::optional<Object_OrderDetail> sourceModel_;
  std::optional<Object_Coupon> modelCoupon_;
  std::optional<Object_WeChatInfo> modelWeChat_;
};

}  // namespace shop
