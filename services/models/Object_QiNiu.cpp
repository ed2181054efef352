/*
 * Parses the upload form by walking keyMap twice: first every key must pass fitsText, then each
 * member is filled from its key.
 */
#include "services/models/Object_QiNiu.h"

#include "services/models/ModelFields.h"

namespace shop {

std::optional<Object_QiNiu> Object_QiNiu::fromJson(const kit::Json& source) {
  if (!source.is_object()) return std::nullopt;
  for (const auto& entry : keyMap) {
    if (!model_fields::fitsText(source, entry.first)) return std::nullopt;
  }
  Object_QiNiu record;
  for (const auto& [key, field] : keyMap) record.*field = model_fields::text(source, key);
  return record;
}

}  // namespace shop
