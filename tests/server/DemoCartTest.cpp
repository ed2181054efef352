/*
 * Tests the demo shop's cart for a user whom SetUp signs in: adding by game id over GET, listing,
 * removing, and submitting lines into an order. Every reply that changes or lists the cart sets a
 * site-wide cart_num cookie with the line count, and refused calls set none. Remove and submit are
 * POSTs that need the session's token through withToken. cartIds reads the lines back in cart
 * order to check what stayed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

class DemoCart : public DemoShopFixture {
 protected:
  void SetUp() override { user = signIn(); }

  // Adding is a GET with the cookie but no token, unlike remove and submit.
  httplib::Result add(const std::string& id) { return get("/cart/add.json?game_id=" + id, user.cookie); }
  std::vector<std::int64_t> cartIds() {
    std::vector<std::int64_t> ids;
    auto lines = json(get("/cart.json", user.cookie))["data"];
    // Ids come back in cart order, which is the order in which lines were first added.
    for (const auto& line : lines) ids.push_back(line["id"].get<std::int64_t>());
    return ids;
  }

  SignedIn user;
};

TEST_F(DemoCart, AddSetsTheCartCountCookieForTheWholeSite) {
  EXPECT_EQ(setCookie(add("1"), "cart_num"), "cart_num=1; Path=/");
  auto second = add("4");

  EXPECT_EQ(setCookie(second, "cart_num"), "cart_num=2; Path=/");
  // The body reports the same count as the cookie.
  EXPECT_EQ(json(second), (kit::Json{{"status", "success"}, {"data", {{"cart_num", 2}}}}));
}

TEST_F(DemoCart, AddingAProductTwiceKeepsOneLine) {
  add("1");

  // A second add of the same id leaves the count at one.
  EXPECT_EQ(setCookie(add("1"), "cart_num"), "cart_num=1; Path=/");
}

TEST_F(DemoCart, CartListsItsLinesInTheOrderAddedAndSetsTheCount) {
  add("4");
  add("1");

  auto result = get("/cart.json", user.cookie);

  EXPECT_EQ(setCookie(result, "cart_num"), "cart_num=2; Path=/");
  auto lines = json(result)["data"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (kit::Json{{"id", 4},
                                 {"title", "机关城"},
                                 {"type", "游戏"},
                                 {"list_price", "48"},
                                 {"sale_price", "24"},
                                 {"product_image", shop.baseUrl() + "/images/products/4.png"}}));
  EXPECT_EQ(lines[1]["id"], 1);
}

TEST_F(DemoCart, AddRefusesWhatCannotBeBought) {
  // This account owns one of the products in the cases below.
  auto owner = signIn("demo@example.com");
  struct Case {
    std::string id, message;
  };
  // The cases are an unknown numeric id, a non-numeric id, a product not sold in the buyer's
  // region, and a product the buyer already owns; each is refused under game_id and sets no
  // cookie.
  for (const auto& c : {Case{"99", "商品不存在"}, Case{"x", "商品不存在"},
                        Case{"5", "《沙海商队》在您所在的地区不可购买"}, Case{"6", "您已拥有《小游戏6》"}}) {
    auto result = get("/cart/add.json?game_id=" + c.id, owner.cookie);
    EXPECT_EQ(json(result), (kit::Json{{"status", "fail"}, {"data", {{"game_id", kit::Json::array({c.message})}}}}))
        << c.id;
    EXPECT_EQ(setCookie(result, "cart_num"), "") << c.id;
  }
}

TEST_F(DemoCart, CartsBelongToTheirAccount) {
  add("1");

  // A second account sees an empty cart while the first account keeps its line.
  EXPECT_EQ(json(get("/cart.json", signIn("demo@example.com").cookie))["data"], kit::Json::array());
  EXPECT_THAT(cartIds(), ::testing::ElementsAre(1));
}

TEST_F(DemoCart, RemoveTakesOneIdAndLowersTheCount) {
  add("1");
  add("4");

  auto result = post("/cart/remove.json", withToken(user, {{"game_ids", "1"}}), user.cookie);

  EXPECT_EQ(json(result)["status"], "success");
  EXPECT_EQ(setCookie(result, "cart_num"), "cart_num=1; Path=/");
  EXPECT_THAT(cartIds(), ::testing::ElementsAre(4));
}

TEST_F(DemoCart, CallsThatCarryTheTokenAreRefusedWithoutTheSessionsToken) {
  add("1");
  auto other = signIn();
  // Three forms are tried: no token, a forged token, and another session's valid token; each is
  // sent to both paths, six requests in all, and each must get 422 with no cookie while the cart
  // keeps its line.
  for (const auto& form :
       {httplib::Params{{"game_ids", "1"}}, httplib::Params{{"game_ids", "1"}, {"authenticity_token", "forged"}},
        httplib::Params{{"game_ids", "1"}, {"authenticity_token", other.token}}}) {
    for (const std::string path : {"/cart/remove.json", "/cart/submit.json"}) {
      auto result = post(path, form, user.cookie);
      ASSERT_TRUE(result);
      EXPECT_EQ(result->status, 422) << path;
      EXPECT_EQ(json(result), (kit::Json{{"status", "error"}, {"message", "请求已失效，请重新登录"}})) << path;
      EXPECT_EQ(setCookie(result, "cart_num"), "") << path;
    }
  }
  EXPECT_THAT(cartIds(), ::testing::ElementsAre(1));
}

TEST_F(DemoCart, SubmitOpensAnOrderOfTheChosenLinesAndTakesThemOutOfTheCart) {
  add("1");
  add("2");
  add("4");

  // game_ids[] repeats one key, which the multimap allows; the two chosen lines leave the cart and
  // the third stays.
  auto result = post("/cart/submit.json", withToken(user, {{"game_ids[]", "4"}, {"game_ids[]", "1"}}), user.cookie);

  EXPECT_EQ(json(result), (kit::Json{{"status", "success"}, {"data", {{"url", "/orders/10001"}}}}));
  EXPECT_EQ(setCookie(result, "cart_num"), "cart_num=1; Path=/");
  EXPECT_THAT(cartIds(), ::testing::ElementsAre(2));
}

TEST_F(DemoCart, SubmitRefusesWhatIsNotInTheCart) {
  add("1");

  // One id missing from the cart refuses the whole submit, and nothing is removed.
  auto result = post("/cart/submit.json", withToken(user, {{"game_ids[]", "1"}, {"game_ids[]", "4"}}), user.cookie);

  EXPECT_EQ(json(result),
            (kit::Json{{"status", "fail"}, {"data", {{"game_ids", kit::Json::array({"购物车中没有该商品"})}}}}));
  EXPECT_THAT(cartIds(), ::testing::ElementsAre(1));
}

TEST_F(DemoCart, SubmitOfNothingAsksToChoose) {
  // Only the token is sent, with no ids.
  auto result = post("/cart/submit.json", withToken(user), user.cookie);

  EXPECT_EQ(json(result), (kit::Json{{"status", "fail"}, {"data", {{"game_ids", kit::Json::array({"请选择商品"})}}}}));
}

}  // namespace
}  // namespace shop::server::demo::testing
