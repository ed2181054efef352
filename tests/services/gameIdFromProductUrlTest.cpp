/*
 * Checks gameIdFromProductUrl, which returns the id only when the address ends in a products
 * segment followed by a whole number.
 */
#include "services/gameIdFromProductUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace shop {
namespace {

// The segment name is case-sensitive and the singular form fails. A trailing slash or any
// non-digit in the id gives nothing. A relative path works with or without a leading slash, and a
// bare number with no products segment is not a product.
TEST(GameIdFromProductUrl, OnlyAWholeNumberAfterProductsIsAProduct) {
  struct Case {
    std::string url;
    std::optional<std::string> id;
  };
  const Case cases[] = {
      {"https://shop.example/products/77", "77"},
      {"https://shop.example/products/1024", "1024"},
      {"products/77", "77"},
      {"/products/0", "0"},
      {"https://shop.example/products/1024/", std::nullopt},
      {"https://shop.example/product/1024", std::nullopt},
      {"https://shop.example/Products/77", std::nullopt},
      {"https://shop.example/products/7a", std::nullopt},
      {"https://shop.example/goods/77", std::nullopt},
      {"https://shop.example/products/7.5", std::nullopt},
      {"77", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
  };
  for (const auto& [url, id] : cases) EXPECT_EQ(gameIdFromProductUrl(url), id) << url;
}

}  // namespace
}  // namespace shop
