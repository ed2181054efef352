/*
 * Builds the catalogue from parsed JSON in two passes. First each of the four top-level arrays is
 * read record by record through a CatalogueReader, then check validates the records against each
 * other. Any failure throws std::runtime_error prefixed with "catalogue: ", and record errors also
 * carry the array key and index. Lookups are linear scans that return pointers into the
 * catalogue's own vectors, or null when nothing matches.
 */
#include "server/demo/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <stdexcept>

#include "server/demo/CatalogueReader.h"

namespace shop::server::demo {
namespace {

std::string upper(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

// Reads every record of `key` with `read`, naming the record in any error.
template <typename Read>
auto readAll(const kit::Json& data, const char* key, Read read) {
  std::vector<decltype(read(kit::Json()))> values;
  // A missing array reads as empty, so a file without coupons is accepted.
  if (!data.contains(key)) return values;
  for (std::size_t i = 0; i < data.at(key).size(); ++i) {
    try {
      values.push_back(read(data.at(key).at(i)));
    } catch (const std::exception& error) {
      // For example, a product at index 2 with an empty title becomes "catalogue: products[2]:
      // title is empty".
      throw std::runtime_error("catalogue: " + std::string(key) + "[" + std::to_string(i) + "]: " + error.what());
    }
  }
  return values;
}

void require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("catalogue: " + what);
}

}  // namespace

Catalogue Catalogue::fromJson(const kit::Json& data, std::int64_t now) {
  require(data.is_object(), "not a JSON object");
  CatalogueReader reader(now);
  Catalogue catalogue;
  catalogue.products_ = readAll(data, "products", [&](const kit::Json& r) { return reader.product(r); });
  catalogue.banners_ = readAll(data, "banners", [&](const kit::Json& r) { return reader.banner(r); });
  catalogue.coupons_ = readAll(data, "coupons", [&](const kit::Json& r) { return reader.coupon(r); });
  catalogue.accounts_ = readAll(data, "accounts", [&](const kit::Json& r) { return reader.account(r); });
  catalogue.check();
  return catalogue;
}

Catalogue Catalogue::load(const std::filesystem::path& file, std::int64_t now) {
  std::ifstream in(file);
  require(in.good(), "cannot read " + file.string());
  // Parsing with exceptions off yields a discarded value on bad JSON, which is reported below with
  // the file name.
  auto data = kit::Json::parse(in, nullptr, false);
  require(!data.is_discarded(), file.string() + " is not JSON");
  return fromJson(data, now);
}

std::filesystem::path Catalogue::defaultFile() {
  return SHOP_CATALOGUE_FILE;
}

const CatalogueProduct* Catalogue::product(std::int64_t id) const {
  auto found = std::ranges::find(products_, id, &CatalogueProduct::id);
  return found == products_.end() ? nullptr : &*found;
}

std::vector<const CatalogueProduct*> Catalogue::dlcsOf(std::int64_t gameId) const {
  std::vector<const CatalogueProduct*> found;
  for (const auto& product : products_) {
    if (product.kind == CatalogueProduct::Kind::Dlc && product.parent == gameId) found.push_back(&product);
  }
  return found;
}

std::vector<const CatalogueProduct*> Catalogue::bundlesContaining(std::int64_t productId) const {
  std::vector<const CatalogueProduct*> found;
  for (const auto& product : products_) {
    if (std::ranges::find(product.contents, productId) != product.contents.end()) found.push_back(&product);
  }
  return found;
}

const CouponOffer* Catalogue::coupon(std::string_view code) const {
  auto wanted = upper(code);
  // Both sides are upper-cased, so "save10" finds an offer stored as "SAVE10".
  auto found = std::ranges::find_if(coupons_, [&](const auto& offer) { return upper(offer.code) == wanted; });
  return found == coupons_.end() ? nullptr : &*found;
}

void Catalogue::check() const {
  checkProducts();
  std::set<std::string> codes;
  // Codes must be unique ignoring case, matching how coupon looks them up.
  for (const auto& offer : coupons_) require(codes.insert(upper(offer.code)).second, offer.code + " used twice");
  checkAccounts();
}

void Catalogue::checkProducts() const {
  std::set<std::int64_t> ids;
  for (const auto& product : products_) {
    // Ids must be positive and unique before the per-product checks, which resolve parents and
    // contents by id.
    require(product.id > 0 && ids.insert(product.id).second,
            "product id " + std::to_string(product.id) + " used twice");
  }
  for (const auto& product : products_) {
    auto name = "product " + std::to_string(product.id) + ": ";
    // Equal prices are allowed and mean the product is not discounted.
    require(product.salePrice <= product.listPrice, name + "sale_price above list_price");
    if (product.kind == CatalogueProduct::Kind::Dlc) {
      auto* parent = this->product(product.parent);
      // A DLC's parent must exist and be a game, so a DLC of a DLC or of a bundle is refused.
      require(parent && parent->kind == CatalogueProduct::Kind::Game, name + "parent is no game");
    }
    require(product.kind != CatalogueProduct::Kind::Bundle || !product.contents.empty(), name + "an empty bundle");
    // Contents may only name games or DLCs, which rules out bundles inside bundles. This also
    // applies to non-bundle products that list contents.
    for (auto id : product.contents)
      require(isGameOrDlc(id), name + "content " + std::to_string(id) + " is no game or DLC");
  }
}

void Catalogue::checkAccounts() const {
  std::set<std::int64_t> ids;
  for (const auto& account : accounts_) {
    auto name = "account " + std::to_string(account.id) + ": ";
    require(account.id > 0 && ids.insert(account.id).second, name + "id not positive or used twice");
    // Owned products follow the same rule, so an account cannot start out owning a bundle.
    for (auto id : account.owned) require(isGameOrDlc(id), name + "owns " + std::to_string(id) + ", no game or DLC");
  }
}

bool Catalogue::isGameOrDlc(std::int64_t id) const {
  const auto* found = product(id);
  return found && found->kind != CatalogueProduct::Kind::Bundle;
}

}  // namespace shop::server::demo
