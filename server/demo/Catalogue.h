#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "server/demo/CatalogueBanner.h"
#include "server/demo/CatalogueProduct.h"
#include "server/demo/CouponOffer.h"
#include "server/demo/DemoAccount.h"

namespace shop::server::demo {

// What the demo shop sells and to whom, read once from its data file.
class Catalogue {
 public:
  // `now` (Unix seconds) places the releases given in days from now. Throws std::runtime_error, naming the
  // record, when the data is not a catalogue.
  static Catalogue fromJson(const kit::Json& data, std::int64_t now);
  static Catalogue load(const std::filesystem::path& file, std::int64_t now);
  // server/data/catalogue.json of this source tree.
  static std::filesystem::path defaultFile();

  const std::vector<CatalogueProduct>& products() const { return products_; }
  const CatalogueProduct* product(std::int64_t id) const;
  std::vector<const CatalogueProduct*> dlcsOf(std::int64_t gameId) const;
  std::vector<const CatalogueProduct*> bundlesContaining(std::int64_t productId) const;
  const std::vector<CatalogueBanner>& banners() const { return banners_; }
  // Codes match in any case.
  const CouponOffer* coupon(std::string_view code) const;
  const std::vector<DemoAccount>& accounts() const { return accounts_; }

 private:
  void check() const;
  void checkProducts() const;
  void checkAccounts() const;
  bool isGameOrDlc(std::int64_t id) const;

  std::vector<CatalogueProduct> products_;
  std::vector<CatalogueBanner> banners_;
  std::vector<CouponOffer> coupons_;
  std::vector<DemoAccount> accounts_;
};

}  // namespace shop::server::demo
