#include "services/models/Object_OrderDetailGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_OrderDetailGames> Object_OrderDetailGames::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  Object_OrderDetailGames record;
  model_fields::readTexts<Object_OrderDetailGames>(source, record,
                                                   {
                                                       {"id", &Object_OrderDetailGames::id},
                                                       {"title", &Object_OrderDetailGames::title},
                                                       {"type_name", &Object_OrderDetailGames::type_name},
                                                       {"price", &Object_OrderDetailGames::price},
                                                   });
  return record;
}

}  // namespace shop
