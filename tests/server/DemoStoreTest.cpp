/*
 * Exercises the public store routes without a session. These are the banner list, the paged
 * product sorts, the search, and the product detail with its DLC, bundle and parent links. The
 * expected id orders follow from the fixture catalogue's release times, sales, recommend values
 * and prices. Pictures and links are answered as absolute URLs built on the shop's base URL.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class DemoStore : public DemoShopFixture {
 protected:
  // Requests go out without a cookie, so these routes must answer signed-out clients.
  std::vector<std::int64_t> ids(const std::string& target) {
    std::vector<std::int64_t> found;
    auto products = json(get(target))["data"];
    for (const auto& product : products) found.push_back(product["id"].get<std::int64_t>());
    return found;
  }
};

TEST_F(DemoStore, StoreListsBannersWithAbsolutePicturesAndLinks) {
  auto body = json(get("/store.json"));

  EXPECT_EQ(body["status"], "success");
  EXPECT_EQ(body["data"]["focus_recs"],
            (kit::Json{{{"img", shop.baseUrl() + "/images/banners/1.png"}, {"url", shop.baseUrl() + "/products/1"}},
                       {{"img", shop.baseUrl() + "/images/banners/2.png"}, {"url", "https://example.com/sale"}}}));
}

TEST_F(DemoStore, EachSortListsItsProductsInItsOrder) {
  struct Case {
    std::string type;
    std::vector<std::int64_t> firstPage;
  };
  // "latest" runs by release time, newest first: 4 releases after the clock, then 3, 2, 1, 5 and
  // the plain games from 12 down. "top" runs by sales (100, 50, 10, 5), then the unsold products
  // in id order, blocked 5 included. "rec" holds only the products with a recommend value, 9
  // before 5. "onsale" holds only the products whose sale price is below the list price.
  for (const auto& c : {Case{"latest", {4, 3, 2, 1, 5, 12, 11, 10, 9, 8}}, Case{"top", {4, 1, 2, 3, 5, 6, 7, 8, 9, 10}},
                        Case{"rec", {1, 4}}, Case{"onsale", {4, 1, 3}}}) {
    EXPECT_THAT(ids("/products.json?type=" + c.type + "&page=1"), ElementsAreArray(c.firstPage)) << c.type;
  }
}

TEST_F(DemoStore, PagesHoldTenProductsAndRunOutEmpty) {
  // The twelve products fill page 1 with ten, leave 7 and 6 for page 2, and nothing after. Page 0
  // and a missing page both act as page 1.
  EXPECT_THAT(ids("/products.json?type=latest&page=2"), ElementsAreArray({7, 6}));
  EXPECT_THAT(ids("/products.json?type=latest&page=3"), IsEmpty());
  EXPECT_EQ(ids("/products.json?type=latest&page=0"), ids("/products.json?type=latest&page=1"));
  EXPECT_EQ(ids("/products.json?type=latest"), ids("/products.json?type=latest&page=1"));
}

TEST_F(DemoStore, UnknownSortIsAFieldFailure) {
  EXPECT_EQ(json(get("/products.json?type=cheapest&page=1")),
            (kit::Json{{"status", "fail"}, {"data", {{"type", kit::Json::array({"不支持的排序方式"})}}}}));
}

TEST_F(DemoStore, GridProductCarriesItsPricesReleaseAndAbsolutePicture) {
  auto product = json(get("/products.json?type=rec&page=1"))["data"][1];

  EXPECT_EQ(product["id"], 4);
  EXPECT_EQ(product["title"], "机关城");
  EXPECT_EQ(product["list_price"], "48");
  EXPECT_EQ(product["sale_price"], "24");
  // The release date is given as Unix seconds, ten days after the fixture clock, which is why the
  // product counts as presale.
  EXPECT_EQ(product["release_date"], clock->unixSeconds() + 10 * 86400);
  EXPECT_EQ(product["game_status"], "presale");
  EXPECT_EQ(product["product_image"], shop.baseUrl() + "/images/products/4.png");
}

TEST_F(DemoStore, SearchMatchesChineseAndEnglishNamesInAnyCaseMostSoldFirst) {
  // The percent-encoded query matches products 1, 2 and 3, which come in sales order 50, 10, 5.
  // The upper-case English word matches only product 1's alias. An empty query matches all twelve,
  // leaving 2 for page 2.
  EXPECT_THAT(ids("/store/search.json?q=%E6%98%9F%E6%B5%B7&page=1"), ElementsAreArray({1, 2, 3}));
  EXPECT_THAT(ids("/store/search.json?q=STARSEA&page=1"), ElementsAreArray({1}));
  EXPECT_THAT(ids("/store/search.json?q=nothing&page=1"), IsEmpty());
  EXPECT_EQ(ids("/store/search.json?q=&page=2").size(), 2u);
}

TEST_F(DemoStore, SearchHitCarriesItsTypeNameAndSummary) {
  // "Title 3" is the alias product() gives product 3, so search also looks at aliases.
  auto hit = json(get("/store/search.json?q=Title%203&page=1"))["data"][0];

  EXPECT_EQ(hit["id"], 3);
  EXPECT_EQ(hit["type_name"], "捆绑包");
  EXPECT_EQ(hit["raw_summary"], "<p>星海远征 完整版</p>");
  EXPECT_EQ(hit["available"], true);
}

TEST_F(DemoStore, BaseGameListsItsDlcsAndTheBundlesThatHoldIt) {
  auto detail = json(get("/products/1.json?verbose=1"))["data"];

  EXPECT_EQ(detail["alias_name"], "Starsea Expedition");
  EXPECT_EQ(detail["type_name"], "游戏");
  EXPECT_EQ(detail["tags"], (kit::Json::array({{{"name", "角色扮演"}}})));
  EXPECT_EQ(detail["os"], (kit::Json{{{"name", "Win"}}, {{"name", "Mac"}}}));
  EXPECT_EQ(detail["publishers"], (kit::Json::array({{{"name", "远航互动"}}})));
  EXPECT_EQ(detail["min_age"], "12");
  EXPECT_EQ(detail["blocked"], false);
  // The DLC list is built from products whose parent is 1, and the bundle list from bundles whose
  // contents include 1.
  EXPECT_EQ(detail["dlcs"], (kit::Json::array({{{"id", 2},
                                                {"title", "星海远征：深渊回响"},
                                                {"type_name", "DLC"},
                                                {"list_price", "38"},
                                                {"sale_price", "38"}}})));
  ASSERT_EQ(detail["included_bundles"].size(), 1u);
  EXPECT_EQ(detail["included_bundles"][0]["id"], 3);
  EXPECT_FALSE(detail.contains("parent"));
}

TEST_F(DemoStore, DlcNamesItsBaseGameUnderParent) {
  auto detail = json(get("/products/2.json?verbose=1"))["data"];

  // The parent comes wrapped in a second "parent" object, and min_age is left out when the product
  // has none.
  EXPECT_EQ(detail["parent"], (kit::Json{{"parent", {{"id", 1}, {"title", "星海远征"}}}}));
  EXPECT_FALSE(detail.contains("min_age"));
}

TEST_F(DemoStore, UnknownProductIsNotFound) {
  // 99 is absent, "abc" is not a number, and 0 matches no product.
  for (const std::string path : {"/products/99.json", "/products/abc.json", "/products/0.json"}) {
    auto result = get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << path;
    EXPECT_EQ(json(result), (kit::Json{{"status", "error"}, {"message", "NotFound"}})) << path;
  }
}

}  // namespace
}  // namespace shop::server::demo::testing
