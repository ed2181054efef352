/*
 * Parses one order line by handing textRecord a table that maps each JSON key to the text member
 * it fills; each key equals its member's name.
 */
#include "services/models/Object_OrderDetailGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_OrderDetailGames> Object_OrderDetailGames::fromJson(const kit::Json& source) {
  // A member added to the struct needs a matching row here, or it stays empty after every parse.
  return model_fields::textRecord<Object_OrderDetailGames>(source,
                                                           {
                                                               {"id", &Object_OrderDetailGames::id},
                                                               {"title", &Object_OrderDetailGames::title},
                                                               {"type_name", &Object_OrderDetailGames::type_name},
                                                               {"price", &Object_OrderDetailGames::price},
                                                           });
}

}  // namespace shop
