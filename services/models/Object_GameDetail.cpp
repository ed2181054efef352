/*
 * Builds a product page record in three passes. It first refuses a source whose list or parent
 * members are present with the wrong type. It then reads the scalar members through textRecord,
 * and finally copies the lists and the parent object as decoded values. The checks must come
 * first, because list and object would otherwise turn a wrong-typed member into an absent field.
 */
#include "services/models/Object_GameDetail.h"

#include <array>
#include <string_view>

#include "services/models/ModelFields.h"

namespace shop {

namespace {
// Every key here is also read by a list call below. A key read as a list but left out here would
// turn a wrong type into an absent field instead of a refusal.
constexpr std::array<std::string_view, 7> kLists = {"tags",       "os",   "languages",       "developers",
                                                    "publishers", "dlcs", "included_bundles"};
}  // namespace

std::optional<Object_GameDetail> Object_GameDetail::fromJson(const kit::Json& source) {
  // On a source that is no object, member finds nothing, so these checks pass and textRecord
  // refuses the source below.
  for (const auto key : kLists) {
    if (!model_fields::fitsList(source, key)) return std::nullopt;
  }
  if (!model_fields::fitsObject(source, "parent")) return std::nullopt;
  auto record =
      model_fields::textRecord<Object_GameDetail>(source, {
                                                              {"alias_name", &Object_GameDetail::alias_name},
                                                              {"title", &Object_GameDetail::title},
                                                              {"filesize", &Object_GameDetail::filesize},
                                                              {"list_price", &Object_GameDetail::list_price},
                                                              {"install_type", &Object_GameDetail::install_type},
                                                              {"product_image", &Object_GameDetail::product_image},
                                                              {"pubtype", &Object_GameDetail::pubtype},
                                                              {"id", &Object_GameDetail::id},
                                                              {"manual", &Object_GameDetail::manual},
                                                              {"release_date", &Object_GameDetail::release_date},
                                                              {"raw_summary", &Object_GameDetail::raw_summary},
                                                              {"type_name", &Object_GameDetail::type_name},
                                                              {"sale_price", &Object_GameDetail::sale_price},
                                                              {"game_status", &Object_GameDetail::game_status},
                                                              {"code_type", &Object_GameDetail::code_type},
                                                              {"icon_image", &Object_GameDetail::icon_image},
                                                              {"min_age", &Object_GameDetail::min_age},
                                                              {"available", &Object_GameDetail::available},
                                                              {"blocked", &Object_GameDetail::blocked},
                                                          });
  if (!record) return std::nullopt;
  using model_fields::list;
  // After the checks, each list call gives none only for a missing or null member, and otherwise a
  // copy of its elements, whatever their types.
  record->tags = list(source, "tags");
  record->os = list(source, "os");
  record->languages = list(source, "languages");
  record->developers = list(source, "developers");
  record->publishers = list(source, "publishers");
  record->dlcs = list(source, "dlcs");
  record->included_bundles = list(source, "included_bundles");
  // The parent keeps the whole decoded object, nested members included.
  record->parent = model_fields::object(source, "parent");
  return record;
}

}  // namespace shop
