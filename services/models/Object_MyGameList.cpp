#include "services/models/Object_MyGameList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_MyGameList> Object_MyGameList::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  Object_MyGameList record;
  model_fields::readTexts<Object_MyGameList>(source, record,
                                             {
                                                 {"gameId", &Object_MyGameList::gameId},
                                                 {"gameIcon", &Object_MyGameList::gameIcon},
                                                 {"productImage", &Object_MyGameList::productImage},
                                             });
  return record;
}

}  // namespace shop
