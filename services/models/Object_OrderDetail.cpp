/*
 * Builds an order record from a JSON object. The nested game list must parse, and each of the four
 * optional members must pass its text or list check before any of them is copied in. Any failed
 * step gives none rather than a partly filled record.
 */
#include "services/models/Object_OrderDetail.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_OrderDetail> Object_OrderDetail::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  auto games = model_fields::requiredRecords<Object_OrderDetailGames>(source, "order_games");
  if (!games) return std::nullopt;
  using model_fields::fitsList;
  using model_fields::fitsText;
  if (!fitsText(source, "order_subtotal") || !fitsText(source, "order_id") || !fitsList(source, "payment_methods") ||
      !fitsList(source, "order_line_items")) {
    return std::nullopt;
  }
  Object_OrderDetail record;
  // Moved, since games is not read again.
  record.order_games = std::move(*games);
  record.order_subtotal = model_fields::text(source, "order_subtotal");
  record.payment_methods = model_fields::list(source, "payment_methods");
  record.order_id = model_fields::text(source, "order_id");
  record.order_line_items = model_fields::list(source, "order_line_items");
  return record;
}

}  // namespace shop
