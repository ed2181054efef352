#pragma once

#include <cstdint>

#include "platform/core/Json.h"
#include "server/demo/CatalogueBanner.h"
#include "server/demo/CatalogueProduct.h"
#include "server/demo/CouponOffer.h"
#include "server/demo/DemoAccount.h"

namespace shop::server::demo {

// Turns the records of the catalogue file into values; throws std::runtime_error naming what is wrong.
class CatalogueReader {
 public:
  explicit CatalogueReader(std::int64_t now) : now_(now) {}

  CatalogueProduct product(const kit::Json& record) const;
  CatalogueBanner banner(const kit::Json& record) const;
  CouponOffer coupon(const kit::Json& record) const;
  DemoAccount account(const kit::Json& record) const;

 private:
  std::int64_t releaseDate(const kit::Json& record) const;

  std::int64_t now_;
};

}  // namespace shop::server::demo
