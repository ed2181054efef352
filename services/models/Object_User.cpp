#include "services/models/Object_User.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_User> Object_User::fromJson(const kit::Json& source) {
  // Lenient: one odd member must not sign the user in to nobody or lose the stored sign-in.
  return model_fields::lenientTextRecord<Object_User>(source, {
                                                                  {"nick_name", &Object_User::nick_name},
                                                                  {"email", &Object_User::email},
                                                                  {"account_id", &Object_User::account_id},
                                                                  {"token", &Object_User::token},
                                                                  {"avatar", &Object_User::avatar},
                                                                  {"phone_number", &Object_User::phone_number},
                                                              });
}

}  // namespace shop
