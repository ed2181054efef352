/*
 * Parses one search hit with textRecord, driven by a table from each JSON key to the text member
 * it fills; each of the twelve keys equals its member's name.
 */
#include "services/models/Object_SearchGames.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_SearchGames> Object_SearchGames::fromJson(const kit::Json& source) {
  // Prices, dates, availability and status are all kept as text, not numbers or flags, exactly as
  // the reply holds them. A struct member left out of this table would stay empty after every
  // parse, so a new member needs a new row here as well.
  return model_fields::textRecord<Object_SearchGames>(source, {
                                                                  {"raw_summary", &Object_SearchGames::raw_summary},
                                                                  {"release_date", &Object_SearchGames::release_date},
                                                                  {"id", &Object_SearchGames::id},
                                                                  {"sale_price", &Object_SearchGames::sale_price},
                                                                  {"title", &Object_SearchGames::title},
                                                                  {"type_name", &Object_SearchGames::type_name},
                                                                  {"available", &Object_SearchGames::available},
                                                                  {"install_type", &Object_SearchGames::install_type},
                                                                  {"list_price", &Object_SearchGames::list_price},
                                                                  {"game_status", &Object_SearchGames::game_status},
                                                                  {"code_type", &Object_SearchGames::code_type},
                                                                  {"product_image", &Object_SearchGames::product_image},
                                                              });
}

}  // namespace shop
