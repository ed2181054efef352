#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "server/demo/Catalogue.h"

namespace shop::server::demo::product_sorts {

// The products a home-page sort lists, in its order: "latest" (newest release first), "rec" (the recommended,
// highest rank first), "onsale" (the discounted, deepest cut first) or "top" (most sold first). None for any
// other sort.
std::optional<std::vector<const CatalogueProduct*>> sorted(const Catalogue& catalogue, std::string_view type);
// Products whose Chinese or English name holds `text` (in any case), most sold first; all for an empty text.
std::vector<const CatalogueProduct*> matching(const Catalogue& catalogue, std::string_view text);

}  // namespace shop::server::demo::product_sorts
