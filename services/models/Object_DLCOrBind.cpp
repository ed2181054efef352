/*
 * Builds one DLC or bundle entry from a decoded JSON object, reading every listed member as text.
 */
#include "services/models/Object_DLCOrBind.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_DLCOrBind> Object_DLCOrBind::fromJson(const kit::Json& source) {
  // Prices keep their decoded value as text, so a sale_price of 0 reads as "0", not as absent. A
  // nested object or list under any key refuses the entry.
  return model_fields::textRecord<Object_DLCOrBind>(source, {
                                                                {"id", &Object_DLCOrBind::id},
                                                                {"list_price", &Object_DLCOrBind::list_price},
                                                                {"sale_price", &Object_DLCOrBind::sale_price},
                                                                {"title", &Object_DLCOrBind::title},
                                                                {"type_name", &Object_DLCOrBind::type_name},
                                                            });
}

}  // namespace shop
