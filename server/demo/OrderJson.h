#pragma once

#include "platform/core/Json.h"
#include "server/demo/Catalogue.h"
#include "server/demo/Order.h"

namespace shop::server::demo {

// The members under which the screens read an order: to confirm and pay it, in my orders, once paid.
class OrderJson {
 public:
  // The one way to pay: its name goes to "/orders/pay.json", its title to the buy-success page.
  static constexpr const char* kWeChat = "wechat";
  static constexpr const char* kWeChatTitle = "微信支付";

  explicit OrderJson(const Catalogue& catalogue) : catalogue_(&catalogue) {}

  kit::Json detail(const Order& order) const;
  kit::Json listed(const Order& order) const;
  kit::Json completion(const Order& order) const;
  // The reply to binding a coupon.
  kit::Json coupon(const Order& order) const;

 private:
  const CatalogueProduct& product(const Order::Line& line) const;

  const Catalogue* catalogue_;
};

}  // namespace shop::server::demo
