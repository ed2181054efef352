/*
 * Builds the product JSON the screens read, each shape growing from a smaller one. homeGame is the
 * tile, searchHit adds type, summary and availability to it, and detail adds the product page's
 * members plus the DLCs, bundles and parent taken from the catalogue. Image URLs join the current
 * base URL with the product's image path, and the sale status comes from the injected clock.
 */
#include "server/demo/ProductJson.h"

#include "server/demo/ImagePaths.h"

namespace shop::server::demo {
namespace {

// Wraps each name as {"name": ...}, the shape used for tags, systems, languages and companies.
kit::Json named(const std::vector<std::string>& names) {
  auto list = kit::Json::array();
  for (const auto& name : names) list.push_back({{"name", name}});
  return list;
}

kit::Json namedOne(const std::string& name) {
  // An empty name gives an empty array rather than one entry with an empty name.
  return name.empty() ? kit::Json::array() : named({name});
}

}  // namespace

std::string ProductJson::imageUrl(const CatalogueProduct& product) const {
  // baseUrl_ is called on every use, so URLs follow whatever base it returns at that moment.
  return baseUrl_() + image_paths::product(product.id);
}

kit::Json ProductJson::homeGame(const CatalogueProduct& product) const {
  return {{"id", product.id},
          {"title", product.title},
          {"list_price", product.listPrice.text()},
          {"sale_price", product.salePrice.text()},
          {"release_date", product.releaseDate},
          {"product_image", imageUrl(product)},
          {"game_status", gameStatus(product)},
          {"install_type", "download"},
          {"code_type", "key"}};
}

kit::Json ProductJson::searchHit(const CatalogueProduct& product) const {
  auto hit = homeGame(product);
  hit["type_name"] = product.typeName();
  hit["raw_summary"] = product.summary;
  hit["available"] = !product.blocked;
  return hit;
}

kit::Json ProductJson::detail(const CatalogueProduct& product) const {
  auto detail = searchHit(product);
  // update replaces members that have the same key and adds the rest.
  detail.update(kit::Json{{"alias_name", product.aliasName},
                          {"filesize", product.filesize},
                          {"pubtype", product.pubtype},
                          {"manual", ""},
                          {"icon_image", imageUrl(product)},
                          {"blocked", product.blocked},
                          {"tags", named(product.tags)},
                          {"os", named(product.os)},
                          {"languages", named(product.languages)},
                          {"developers", namedOne(product.developer)},
                          {"publishers", namedOne(product.publisher)}});
  if (!product.minAge.empty()) detail["min_age"] = product.minAge;
  detail["dlcs"] = kit::Json::array();
  // dlcs and included_bundles are always present, as empty arrays when the catalogue has none.
  for (const auto* dlc : catalogue_->dlcsOf(product.id)) detail["dlcs"].push_back(dlcOrBundle(*dlc));
  detail["included_bundles"] = kit::Json::array();
  for (const auto* bundle : catalogue_->bundlesContaining(product.id)) {
    detail["included_bundles"].push_back(dlcOrBundle(*bundle));
  }
  // This member is set only when the parent id names a catalogue product; otherwise it is left
  // out.
  if (const auto* parent = catalogue_->product(product.parent)) {
    detail["parent"] = {{"parent", {{"id", parent->id}, {"title", parent->title}}}};
  }
  return detail;
}

kit::Json ProductJson::dlcOrBundle(const CatalogueProduct& product) const {
  return {{"id", product.id},
          {"title", product.title},
          {"type_name", product.typeName()},
          {"list_price", product.listPrice.text()},
          {"sale_price", product.salePrice.text()}};
}

kit::Json ProductJson::cartLine(const CatalogueProduct& product) const {
  return {{"id", product.id},
          {"title", product.title},
          {"type", product.typeName()},
          {"list_price", product.listPrice.text()},
          {"sale_price", product.salePrice.text()},
          {"product_image", imageUrl(product)}};
}

kit::Json ProductJson::ownedGame(const CatalogueProduct& product) const {
  // Both image members carry the same URL.
  return {{"gameId", product.id}, {"gameIcon", imageUrl(product)}, {"productImage", imageUrl(product)}};
}

std::string ProductJson::gameStatus(const CatalogueProduct& product) const {
  // The status is presale strictly before the release time, and onsale from releaseDate itself
  // onward.
  return clock_->unixSeconds() < product.releaseDate ? "presale" : "onsale";
}

}  // namespace shop::server::demo
