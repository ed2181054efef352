#pragma once

#include <vector>

#include "server/LoopbackServer.h"
#include "server/demo/ShopContext.h"

namespace shop::server::demo {

// What anyone may read: the home page's banners, the sorted product lists, search and the product page.
class StoreRoutes {
 public:
  explicit StoreRoutes(ShopContext& context) : context_(&context) {}

  void install(LoopbackServer& server);

 private:
  Reply store() const;
  Reply productList(const RecordedRequest& request) const;
  Reply search(const RecordedRequest& request) const;
  Reply detail(const std::string& id) const;
  Reply page(const std::vector<const CatalogueProduct*>& products, int page, bool asSearchHits) const;

  ShopContext* context_;
};

}  // namespace shop::server::demo
