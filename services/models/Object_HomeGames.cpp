/*
 * Builds one product of the home grid from a decoded JSON object, reading every listed member as
 * text and keeping nothing else.
 */
#include "services/models/Object_HomeGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_HomeGames> Object_HomeGames::fromJson(const kit::Json& source) {
  // Members outside the list are ignored. A number such as an id of 42 becomes "42" and a boolean
  // becomes "1" or "0". An object or list under any listed key makes the whole product none.
  return model_fields::textRecord<Object_HomeGames>(source, {
                                                                {"game_status", &Object_HomeGames::game_status},
                                                                {"id", &Object_HomeGames::id},
                                                                {"title", &Object_HomeGames::title},
                                                                {"list_price", &Object_HomeGames::list_price},
                                                                {"sale_price", &Object_HomeGames::sale_price},
                                                                {"install_type", &Object_HomeGames::install_type},
                                                                {"code_type", &Object_HomeGames::code_type},
                                                                {"product_image", &Object_HomeGames::product_image},
                                                                {"release_date", &Object_HomeGames::release_date},
                                                            });
}

}  // namespace shop
