#include "services/models/Object_Coupon.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_Coupon> Object_Coupon::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  Object_Coupon record;
  model_fields::readTexts<Object_Coupon>(source, record,
                                         {
                                             {"amount", &Object_Coupon::amount},
                                             {"code", &Object_Coupon::code},
                                             {"id", &Object_Coupon::id},
                                             {"line_item_id", &Object_Coupon::line_item_id},
                                             {"subtotal", &Object_Coupon::subtotal},
                                         });
  return record;
}

}  // namespace shop
