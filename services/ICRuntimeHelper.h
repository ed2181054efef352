#pragma once

#include <optional>
#include <vector>

#include "platform/core/Json.h"

namespace shop {

class ICRuntimeHelper {
 public:
  // Records of the given class from a JSON list, skipping elements that are no object or build no record;
  // none when the value is not a list.
  template <class ModelClass>
  static std::optional<std::vector<ModelClass>> analysArrayData(const kit::Json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<ModelClass> records;
    for (const auto& element : value) {
      if (!element.is_object()) continue;
      if (auto record = ModelClass::fromJson(element)) records.push_back(std::move(*record));
    }
    return records;
  }
};

}  // namespace shop
