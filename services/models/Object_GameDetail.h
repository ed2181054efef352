#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace shop {

// One product page. Its lists hold the decoded values as they came; the product page refills some of them.
struct Object_GameDetail {
  std::optional<std::string> alias_name;
  std::optional<std::string> title;
  std::optional<std::string> filesize;
  std::optional<std::vector<kit::Json>> tags;
  std::optional<std::string> list_price;
  std::optional<std::string> install_type;
  std::optional<std::vector<kit::Json>> os;
  std::optional<std::vector<kit::Json>> languages;
  std::optional<std::vector<kit::Json>> developers;
  std::optional<std::vector<kit::Json>> publishers;
  std::optional<std::vector<kit::Json>> dlcs;
  std::optional<std::vector<kit::Json>> included_bundles;
  std::optional<std::string> product_image;
  std::optional<std::string> pubtype;
  std::optional<std::string> id;
  std::optional<std::string> manual;
  std::optional<std::string> release_date;
  std::optional<std::string> raw_summary;
  std::optional<std::string> type_name;
  std::optional<std::string> sale_price;
  std::optional<std::string> game_status;
  std::optional<std::string> code_type;
  std::optional<std::string> icon_image;
  std::optional<std::string> min_age;
  std::optional<std::string> available;
  std::optional<std::string> blocked;
  std::optional<kit::Json> parent;

  // None when the source is no JSON object or a member is of a type its field cannot hold.
  static std::optional<Object_GameDetail> fromJson(const kit::Json& source);

  bool operator==(const Object_GameDetail&) const = default;
};

}  // namespace shop
