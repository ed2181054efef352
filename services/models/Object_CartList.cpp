/*
 * Builds a cart line from one decoded JSON object, reading every listed member as text.
 */
#include "services/models/Object_CartList.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_CartList> Object_CartList::fromJson(const kit::Json& source) {
  // Each key names the field it fills. A missing or null member leaves the field empty, a number
  // becomes text (list_price 19.9 gives "19.9"), and an object or list under any key refuses the
  // whole line.
  return model_fields::textRecord<Object_CartList>(source, {
                                                               {"id", &Object_CartList::id},
                                                               {"title", &Object_CartList::title},
                                                               {"type", &Object_CartList::type},
                                                               {"list_price", &Object_CartList::list_price},
                                                               {"sale_price", &Object_CartList::sale_price},
                                                               {"product_image", &Object_CartList::product_image},
                                                           });
}

}  // namespace shop
