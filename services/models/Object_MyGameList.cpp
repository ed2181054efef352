/*
 * Builds one owned game from a decoded JSON object.
 */
#include "services/models/Object_MyGameList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyGameList> Object_MyGameList::fromJson(const kit::Json& source) {
  // Keys match the field names exactly, camel case included. Any of them holding an object or list
  // refuses the record.
  return model_fields::textRecord<Object_MyGameList>(source, {
                                                                 {"gameId", &Object_MyGameList::gameId},
                                                                 {"gameIcon", &Object_MyGameList::gameIcon},
                                                                 {"productImage", &Object_MyGameList::productImage},
                                                             });
}

}  // namespace shop
