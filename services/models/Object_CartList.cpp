#include "services/models/Object_CartList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_CartList> Object_CartList::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  Object_CartList record;
  model_fields::readTexts<Object_CartList>(source, record,
                                           {
                                               {"id", &Object_CartList::id},
                                               {"title", &Object_CartList::title},
                                               {"type", &Object_CartList::type},
                                               {"list_price", &Object_CartList::list_price},
                                               {"sale_price", &Object_CartList::sale_price},
                                               {"product_image", &Object_CartList::product_image},
                                           });
  return record;
}

}  // namespace shop
