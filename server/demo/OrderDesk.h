#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Reply.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// The rules of buying: what may be ordered, coupons on an order, and what a paid order gives.
class OrderDesk {
 public:
  explicit OrderDesk(ShopContext& context) : context_(&context) {}

  // Why these products cannot be ordered, as a refusal of the form field `field`; none when they can.
  std::optional<Reply> refusalToOrder(std::int64_t accountId, const std::vector<std::int64_t>& productIds,
                                      const std::string& field) const;
  // Each product once, at its sale price of the moment.
  Order& open(std::int64_t accountId, const std::vector<std::int64_t>& productIds);
  // Binds the code, or answers why not.
  std::optional<Reply> bindCoupon(Order& order, const std::string& code);
  // Paid: the order completes and its products (a bundle's contents) become the account's.
  void complete(Order& order);

 private:
  // The games and DLCs a product stands for: itself, or a bundle's contents.
  std::vector<std::int64_t> grantsOf(const CatalogueProduct& product) const;
  bool owns(std::int64_t accountId, const CatalogueProduct& product) const;

  ShopContext* context_;
};

}  // namespace shop::server::demo
