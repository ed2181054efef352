/*
 * Builds one order from a decoded JSON object. The required games list is read first, then the
 * order's own members as text.
 */
#include "services/models/Object_MyOrderList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyOrderList> Object_MyOrderList::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  // A missing or non-list order_games, or any game object that builds no record, makes the order
  // none. An empty list gives an order with no games.
  auto games = model_fields::requiredRecords<Object_MyOrderGames>(source, "order_games");
  if (!games) return std::nullopt;
  auto record =
      model_fields::textRecord<Object_MyOrderList>(source, {
                                                               {"id", &Object_MyOrderList::id},
                                                               {"subtotal", &Object_MyOrderList::subtotal},
                                                               {"type", &Object_MyOrderList::type},
                                                               {"state", &Object_MyOrderList::state},
                                                               {"created_at", &Object_MyOrderList::created_at},
                                                           });
  if (record) record->order_games = std::move(*games);
  return record;
}

}  // namespace shop
