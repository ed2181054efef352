#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "server/demo/Catalogue.h"

namespace shop::server::demo {

// The members under which the screens read a product, in each of the replies that carry one.
class ProductJson {
 public:
  ProductJson(const Catalogue& catalogue, std::function<std::string()> baseUrl, std::shared_ptr<kit::Clock> clock)
      : catalogue_(&catalogue), baseUrl_(std::move(baseUrl)), clock_(std::move(clock)) {}

  std::string imageUrl(const CatalogueProduct& product) const;
  // A tile of the home grid.
  kit::Json homeGame(const CatalogueProduct& product) const;
  kit::Json searchHit(const CatalogueProduct& product) const;
  // The product page, with its DLCs, the bundles that hold it and, for a DLC, its base game.
  kit::Json detail(const CatalogueProduct& product) const;
  kit::Json cartLine(const CatalogueProduct& product) const;
  kit::Json ownedGame(const CatalogueProduct& product) const;

 private:
  kit::Json dlcOrBundle(const CatalogueProduct& product) const;
  std::string gameStatus(const CatalogueProduct& product) const;

  const Catalogue* catalogue_;
  std::function<std::string()> baseUrl_;
  std::shared_ptr<kit::Clock> clock_;
};

}  // namespace shop::server::demo
