#include "services/models/Object_MyOrderList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyOrderList> Object_MyOrderList::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  auto games = model_fields::requiredRecords<Object_MyOrderGames>(source, "order_games");
  if (!games) return std::nullopt;
  Object_MyOrderList record;
  model_fields::readTexts<Object_MyOrderList>(source, record,
                                              {
                                                  {"id", &Object_MyOrderList::id},
                                                  {"subtotal", &Object_MyOrderList::subtotal},
                                                  {"type", &Object_MyOrderList::type},
                                                  {"state", &Object_MyOrderList::state},
                                                  {"created_at", &Object_MyOrderList::created_at},
                                              });
  record.order_games = std::move(*games);
  return record;
}

}  // namespace shop
