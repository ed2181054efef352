/*
 * Orders and filters catalogue products for the home sorts and for search. where collects pointers
 * to the products a predicate keeps, in catalogue order, and byDescending stably sorts them by a
 * key, highest first.
 */
#include "server/demo/ProductSorts.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace shop::server::demo::product_sorts {
namespace {

using Products = std::vector<const CatalogueProduct*>;

Products where(const Catalogue& catalogue, const std::function<bool(const CatalogueProduct&)>& keep) {
  Products found;
  for (const auto& product : catalogue.products()) {
    if (keep(product)) found.push_back(&product);
  }
  return found;
}

// Stable on top of the catalogue's order, so equal keys keep a fixed order from page to page.
template <typename Key>
Products byDescending(Products products, Key key) {
  std::ranges::stable_sort(products, std::greater<>(), [&](const CatalogueProduct* product) { return key(*product); });
  return products;
}

// The fraction of the list price that is left, in ten-thousandths: lower is a deeper cut.
long long remaining(const CatalogueProduct& product) {
  // The max guards against division by zero when the list price is 0. For example, a sale price of
  // 3000 fen on a list price of 10000 gives 3000 * 10000 / 10000 = 3000.
  return product.salePrice.fen() * 10000 / std::max<long long>(product.listPrice.fen(), 1);
}

std::string lower(std::string_view text) {
  std::string result(text);
  // Folds ASCII letters byte by byte. The unsigned char cast keeps non-ASCII bytes within
  // tolower's defined range, so Chinese text passes through unchanged.
  std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

}  // namespace

std::optional<Products> sorted(const Catalogue& catalogue, std::string_view type) {
  auto all = where(catalogue, [](const auto&) { return true; });
  if (type == "latest") return byDescending(all, [](const auto& p) { return p.releaseDate; });
  if (type == "top") return byDescending(all, [](const auto& p) { return p.sales; });
  if (type == "rec") {
    return byDescending(where(catalogue, [](const auto& p) { return p.recommend > 0; }),
                        [](const auto& p) { return p.recommend; });
  }
  if (type == "onsale") {
    return byDescending(where(catalogue, [](const auto& p) { return p.discounted(); }),
                        [](const auto& p) { return -remaining(p); });
  }
  return std::nullopt;
}

Products matching(const Catalogue& catalogue, std::string_view text) {
  auto wanted = lower(text);
  auto found = where(catalogue, [&](const auto& p) {
    // An empty text is found at position 0 of every name, so it matches all products.
    return lower(p.title).find(wanted) != std::string::npos || lower(p.aliasName).find(wanted) != std::string::npos;
  });
  return byDescending(found, [](const auto& p) { return p.sales; });
}

}  // namespace shop::server::demo::product_sorts
