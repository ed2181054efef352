#include "services/models/Object_MyOrderGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyOrderGames> Object_MyOrderGames::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  Object_MyOrderGames record;
  model_fields::readTexts<Object_MyOrderGames>(source, record,
                                               {
                                                   {"name", &Object_MyOrderGames::name},
                                                   {"tag", &Object_MyOrderGames::tag},
                                                   {"price", &Object_MyOrderGames::price},
                                               });
  return record;
}

}  // namespace shop
