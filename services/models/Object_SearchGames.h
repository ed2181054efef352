/*
 * Holds one search hit as twelve optional texts, filled by fromJson and compared member by member
 * through the defaulted equality.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace shop {

// One search hit.
struct Object_SearchGames {
  std::optional<std::string> raw_summary;
  std::optional<std::string> release_date;
  std::optional<std::string> id;
  std::optional<std::string> sale_price;
  std::optional<std::string> title;
  std::optional<std::string> type_name;
  // A text, not a flag; it holds whatever string the reply sends.
  std::optional<std::string> available;
  std::optional<std::string> install_type;
  std::optional<std::string> list_price;
  std::optional<std::string> game_status;
  std::optional<std::string> code_type;
  std::optional<std::string> product_image;

  // None when the source is no JSON object.
  static std::optional<Object_SearchGames> fromJson(const kit::Json& source);

  // Two hits are equal only when all twelve members match, with absent members counting as equal
  // only to absent ones.
  bool operator==(const Object_SearchGames&) const = default;
};

}  // namespace shop
