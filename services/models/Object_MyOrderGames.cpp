/*
 * Builds one game line of an order from a decoded JSON object, reading name, tag and price as
 * text.
 */
#include "services/models/Object_MyOrderGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyOrderGames> Object_MyOrderGames::fromJson(const kit::Json& source) {
  // A wrong-typed member here refuses the game and, through requiredRecords, the whole order that
  // lists it.
  return model_fields::textRecord<Object_MyOrderGames>(source, {
                                                                   {"name", &Object_MyOrderGames::name},
                                                                   {"tag", &Object_MyOrderGames::tag},
                                                                   {"price", &Object_MyOrderGames::price},
                                                               });
}

}  // namespace shop
