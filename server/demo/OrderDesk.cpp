/*
 * Applies the buying rules to the shared context. refusalToOrder vets a list of products before
 * open creates an order from it. bindCoupon checks a code against the catalogue and the account's
 * orders. complete marks a paid order and grants its products into the library. A bundle counts as
 * its contents, both for granting and for deciding whether the account already owns it.
 */
#include "server/demo/OrderDesk.h"

#include <algorithm>

#include "server/demo/Envelope.h"

namespace shop::server::demo {
namespace {

std::string quoted(const CatalogueProduct& product) {
  return "《" + product.title + "》";
}

}  // namespace

std::optional<Reply> OrderDesk::refusalToOrder(std::int64_t accountId, const std::vector<std::int64_t>& productIds,
                                               const std::string& field) const {
  // Products are checked in the given order, and the first failing one decides the reply.
  if (productIds.empty()) return envelope::fail(field, "请选择商品");
  for (auto id : productIds) {
    const auto* product = context_->catalogue.product(id);
    if (!product) return envelope::fail(field, "商品不存在");
    if (product->blocked) return envelope::fail(field, quoted(*product) + "在您所在的地区不可购买");
    // A bundle is refused only when every item in it is already owned; one item not yet owned is
    // enough to allow it.
    if (owns(accountId, *product)) return envelope::fail(field, "您已拥有" + quoted(*product));
  }
  return std::nullopt;
}

Order& OrderDesk::open(std::int64_t accountId, const std::vector<std::int64_t>& productIds) {
  std::vector<Order::Line> lines;
  for (auto id : productIds) {
    // Repeated ids keep only their first line, so [5, 5, 7] makes two lines.
    if (std::ranges::find(lines, id, &Order::Line::productId) != lines.end()) continue;
    // refusalToOrder must have accepted these ids first, since each catalogue lookup is
    // dereferenced directly.
    lines.push_back({id, context_->catalogue.product(id)->salePrice});
  }
  return context_->state.orders.create(accountId, std::move(lines), context_->clock->unixSeconds());
}

std::optional<Reply> OrderDesk::bindCoupon(Order& order, const std::string& code) {
  // An empty code is refused before the catalogue lookup, and an order that already holds a coupon
  // is refused before the minimum and reuse checks.
  if (code.empty()) return envelope::fail("code", "请输入优惠码");
  const auto* offer = context_->catalogue.coupon(code);
  if (!offer) return envelope::fail("code", "优惠码无效");
  if (offer->expired) return envelope::fail("code", "优惠码已过期");
  if (order.coupon) return envelope::fail("code", "每个订单只能使用一个优惠码");
  // The minimum is compared with the goods before any discount; a minimum of 100 refuses goods
  // totalling 99.9.
  if (order.goods() < offer->minimum) {
    return envelope::fail("code", "订单满¥" + offer->minimum.text() + "才能使用该优惠码");
  }
  if (context_->state.orders.couponHeld(order.accountId, offer->code)) {
    return envelope::fail("code", "该优惠码已被使用");
  }
  order.coupon =
      Order::CouponLine{context_->state.orders.nextLineItemId(), offer->code, offer->discountOn(order.goods())};
  return std::nullopt;
}

void OrderDesk::complete(Order& order) {
  order.state = Order::State::Completed;
  for (const auto& line : order.lines) {
    // grant skips ids already owned, so a bundle that overlaps the library adds only its new
    // items.
    for (auto id : grantsOf(*context_->catalogue.product(line.productId))) {
      context_->state.library.grant(order.accountId, id);
    }
  }
}

std::vector<std::int64_t> OrderDesk::grantsOf(const CatalogueProduct& product) const {
  // A bundle yields its contents, not its own id, so the bundle itself never enters the library.
  return product.kind == CatalogueProduct::Kind::Bundle ? product.contents : std::vector<std::int64_t>{product.id};
}

bool OrderDesk::owns(std::int64_t accountId, const CatalogueProduct& product) const {
  return std::ranges::all_of(grantsOf(product),
                             [&](std::int64_t id) { return context_->state.library.owns(accountId, id); });
}

}  // namespace shop::server::demo
