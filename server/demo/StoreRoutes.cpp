/*
 * Serves the public read-only routes from the catalogue. Lists and search both go through page.
 * page slices one page with pageOf and shapes each product with the context's ProductJson, either
 * as a home list entry or as a search hit.
 */
#include "server/demo/StoreRoutes.h"

#include "server/demo/Envelope.h"
#include "server/demo/ImagePaths.h"
#include "server/demo/Paging.h"
#include "server/demo/ProductSorts.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {

void StoreRoutes::install(LoopbackServer& server) {
  server.on("GET", "/store.json").handle([this](const RecordedRequest&) { return store(); });
  server.on("GET", "/products.json").handle([this](const RecordedRequest& request) { return productList(request); });
  server.on("GET", "/store/search.json").handle([this](const RecordedRequest& request) { return search(request); });
  // The product id is the text the * matched; detail parses it.
  server.onPattern("GET", "/products/*.json").handleMatch([this](const RecordedRequest&, const auto& captures) {
    return detail(captures.at(0));
  });
}

Reply StoreRoutes::store() const {
  auto banners = kit::Json::array();
  const auto& all = context_->catalogue.banners();
  // Banner places count from 1, so the first banner's image is image_paths::banner(1).
  for (std::size_t place = 1; place <= all.size(); ++place) {
    const auto& link = all[place - 1].link;
    banners.push_back({{"img", context_->baseUrl() + image_paths::banner(place)},
                       {"url", link.starts_with("/") ? context_->baseUrl() + link : link}});
  }
  return envelope::success({{"focus_recs", banners}});
}

Reply StoreRoutes::productList(const RecordedRequest& request) const {
  auto products = product_sorts::sorted(context_->catalogue, request.queryValue("type").value_or(""));
  // An unknown sort type is refused, while search accepts any query text.
  if (!products) return envelope::fail("type", "不支持的排序方式");
  return page(*products, request_values::page(request), false);
}

Reply StoreRoutes::search(const RecordedRequest& request) const {
  auto products = product_sorts::matching(context_->catalogue, request.queryValue("q").value_or(""));
  return page(products, request_values::page(request), true);
}

Reply StoreRoutes::detail(const std::string& id) const {
  auto productId = request_values::id(id);
  const auto* product = productId ? context_->catalogue.product(*productId) : nullptr;
  // An id that does not parse and an id with no product both end in notFound.
  if (!product) return envelope::notFound();
  return envelope::success(context_->products.detail(*product));
}

Reply StoreRoutes::page(const std::vector<const CatalogueProduct*>& products, int page, bool asSearchHits) const {
  auto list = kit::Json::array();
  for (const auto* product : pageOf(products, page)) {
    list.push_back(asSearchHits ? context_->products.searchHit(*product) : context_->products.homeGame(*product));
  }
  return envelope::success(list);
}

}  // namespace shop::server::demo
