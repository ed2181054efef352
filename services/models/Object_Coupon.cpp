/*
 * Builds one order coupon from a decoded JSON object, reading each listed member as text.
 */
#include "services/models/Object_Coupon.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_Coupon> Object_Coupon::fromJson(const kit::Json& source) {
  // A numeric amount such as 5 reads as "5". A member holding an object or list makes the coupon
  // none instead of leaving that field empty.
  return model_fields::textRecord<Object_Coupon>(source, {
                                                             {"amount", &Object_Coupon::amount},
                                                             {"code", &Object_Coupon::code},
                                                             {"id", &Object_Coupon::id},
                                                             {"line_item_id", &Object_Coupon::line_item_id},
                                                             {"subtotal", &Object_Coupon::subtotal},
                                                         });
}

}  // namespace shop
