/*
 * Drives the order flow of the demo shop over HTTP as the default signed-in account. Orders are
 * opened from the cart or by buying one product, coupons are bound and unbound, a payment is
 * prepared, and the order is settled by a payment notification, after which it shows in the order
 * list and the games list. Each test gets a fresh shop, so order ids restart at 10001 and line
 * item ids at 1. The helpers wrap each route with the session cookie and the authenticity token
 * that the routes require.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class DemoOrder : public DemoShopFixture {
 protected:
  // Runs before every test, so each helper below can use the default account's cookie and token.
  void SetUp() override { user = signIn(); }

  // The new order's id.
  std::string buyNow(const std::string& productId, const SignedIn& buyer) {
    // The reply's url has the form "/orders/<id>"; cutting the prefix leaves the bare id.
    auto url = json(post("/orders.json", withToken(buyer, {{"game_id", productId}}), buyer.cookie))["data"]["url"];
    return url.get<std::string>().substr(std::string("/orders/").size());
  }
  std::string buyNow(const std::string& productId) { return buyNow(productId, user); }
  kit::Json detail(const std::string& id) { return json(get("/orders/" + id + ".json?from=ios", user.cookie)); }
  kit::Json bind(const std::string& id, const std::string& code) {
    return json(post("/orders/" + id + "/line_items.json", withToken(user, {{"item_type", "coupon"}, {"code", code}}),
                     user.cookie));
  }
  // The route is reached by POST, and the "_method" field set to "delete" selects removal; a later
  // test shows the same POST without it is not found.
  kit::Json unbind(const std::string& id, const std::string& lineId) {
    return json(post("/orders/" + id + "/line_items/" + lineId + ".json", withToken(user, {{"_method", "delete"}}),
                     user.cookie));
  }
  kit::Json pay(const std::string& id) {
    return json(
        post("/orders/pay.json",
             withToken(user, {{"from", "ios"}, {"payment_method", "wechat"}, {"order_id", id}, {"openID", "o1"}}),
             user.cookie));
  }
  std::string prepayId(const std::string& id) { return pay(id)["data"]["params_info"]["prepayid"].get<std::string>(); }
  // Sent with neither cookie nor token, as the payment side calls it rather than the user.
  kit::Json notify(const std::string& prepayId, const std::string& result = "paid") {
    return json(post("/payments/wechat/notify", {{"prepayid", prepayId}, {"result", result}}));
  }
  kit::Json completion(const std::string& id) { return json(get("/orders/" + id + "/complete.json", user.cookie)); }
  kit::Json myOrders(const std::string& type, int page = 1) {
    return json(get("/orders.json?type=" + type + "&page=" + std::to_string(page), user.cookie));
  }
  std::vector<std::int64_t> myGames() {
    std::vector<std::int64_t> ids;
    auto games = json(get("/home/games.json", user.cookie))["data"]["games"];
    for (const auto& game : games) {
      ids.push_back(game["gameId"].get<std::int64_t>());
    }
    return ids;
  }
  // The body the shop gives for a refused form field: a "fail" status and the field mapped to a
  // one-message array.
  static kit::Json fail(const std::string& field, const std::string& message) {
    return {{"status", "fail"}, {"data", {{field, kit::Json::array({message})}}}};
  }

  SignedIn user;
};

// The subtotal starts at 92, the sale prices 68 + 24. DEMO10 takes 10 off to give 82, and
// unbinding it restores 92. Binding "demo10" in lower case is accepted and gets line item id 2, so
// line ids are not reused after removal.
TEST_F(DemoOrder, CartOrderRunsFromDetailThroughCouponAndPaymentToMyOrdersAndMyGames) {
  get("/cart/add.json?game_id=1", user.cookie);
  get("/cart/add.json?game_id=4", user.cookie);
  auto url = json(post("/cart/submit.json", withToken(user, {{"game_ids[]", "1"}, {"game_ids[]", "4"}}), user.cookie));
  ASSERT_EQ(url["data"]["url"], "/orders/10001");

  EXPECT_EQ(detail("10001")["data"],
            (kit::Json{{"order_id", 10001},
                       {"state", "in_checkout"},
                       {"order_subtotal", "92"},
                       {"order_games",
                        {{{"id", 1}, {"title", "星海远征"}, {"type_name", "游戏"}, {"price", "68"}},
                         {{"id", 4}, {"title", "机关城"}, {"type_name", "游戏"}, {"price", "24"}}}},
                       {"payment_methods", kit::Json::array({{{"name", "wechat"}, {"title", "微信支付"}}})},
                       {"order_line_items", kit::Json::array()}}));

  EXPECT_EQ(bind("10001", "DEMO10")["data"],
            (kit::Json{{"id", 1}, {"line_item_id", 1}, {"code", "DEMO10"}, {"amount", "10"}, {"subtotal", "82"}}));
  EXPECT_EQ(detail("10001")["data"]["order_line_items"],
            (kit::Json::array({{{"id", 1}, {"item_type", "coupon"}, {"type_value", "DEMO10"}, {"amount", "10"}}})));
  EXPECT_EQ(detail("10001")["data"]["order_subtotal"], "82");
  EXPECT_EQ(unbind("10001", "1"), (kit::Json{{"status", "success"}, {"data", {{"subtotal", "92"}}}}));
  EXPECT_EQ(bind("10001", "demo10")["data"]["line_item_id"], 2);

  auto params = pay("10001")["data"]["params_info"];
  EXPECT_THAT(params["prepayid"].get<std::string>(), MatchesRegex("wx[0-9a-f]{30}"));
  EXPECT_EQ(params["package"], "Sign=WXPay");
  // The pay reply's timestamp is the fixture clock's time, which never moves during the test.
  EXPECT_EQ(params["timestamp"], std::to_string(clock->unixSeconds()));
  for (const auto* key : {"appid", "noncestr", "partnerid", "sign"}) EXPECT_TRUE(params[key].is_string()) << key;
  // Until the notification arrives, the order reports itself as not completed.
  EXPECT_EQ(completion("10001")["data"]["completed"], 0);

  EXPECT_EQ(notify(params["prepayid"]),
            (kit::Json{{"status", "success"}, {"data", {{"order_id", 10001}, {"state", "completed"}}}}));

  EXPECT_EQ(completion("10001")["data"], (kit::Json{{"completed", 1},
                                                    {"id", 10001},
                                                    {"subtotal", "82"},
                                                    {"payment_method", "微信支付"},
                                                    {"state", "completed"}}));
  auto listed = myOrders("completed")["data"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], 10001);
  EXPECT_EQ(listed[0]["subtotal"], "82");
  EXPECT_EQ(listed[0]["state"], "completed");
  // created_at is the fixture clock's fixed time written as a UTC ISO-8601 string.
  EXPECT_EQ(listed[0]["created_at"], "2025-06-15T15:06:40Z");
  EXPECT_EQ(listed[0]["order_games"], (kit::Json{{{"name", "星海远征"}, {"tag", "游戏"}, {"price", "68"}},
                                                 {{"name", "机关城"}, {"tag", "游戏"}, {"price", "24"}}}));
  EXPECT_EQ(myOrders("in_checkout")["data"], kit::Json::array());
  EXPECT_THAT(myGames(), ElementsAre(4, 1));
  EXPECT_EQ(json(get("/home/games.json", user.cookie))["data"]["games"][0],
            (kit::Json{{"gameId", 4},
                       {"gameIcon", shop.baseUrl() + "/images/products/4.png"},
                       {"productImage", shop.baseUrl() + "/images/products/4.png"}}));
}

TEST_F(DemoOrder, BuyNowOpensAnOrderOfOneProduct) {
  auto id = buyNow("2");

  // 10001 is the first id of a fresh shop.
  EXPECT_EQ(id, "10001");
  EXPECT_EQ(detail(id)["data"]["order_games"],
            (kit::Json::array({{{"id", 2}, {"title", "星海远征：深渊回响"}, {"type_name", "DLC"}, {"price", "38"}}})));
}

// "small" holds only product 4 (24, under DEMO10's minimum of 30); "taken" holds product 1 with
// DEMO10 already bound. The buyNow("2") order (38) passes the minimum but DEMO10 is already used
// by "taken". "taken" at 68 is below HALF50's minimum of 100, yet the one-coupon refusal is the
// message returned.
TEST_F(DemoOrder, CouponRefusalsAreFailuresOfTheCodeField) {
  auto small = buyNow("4");
  auto taken = buyNow("1");
  bind(taken, "DEMO10");
  struct Case {
    std::string order, code, message;
  };
  for (const auto& c :
       {Case{small, "", "请输入优惠码"}, Case{small, "NOPE", "优惠码无效"}, Case{small, "OLD", "优惠码已过期"},
        Case{small, "DEMO10", "订单满¥30才能使用该优惠码"}, Case{buyNow("2"), "DEMO10", "该优惠码已被使用"},
        Case{taken, "HALF50", "每个订单只能使用一个优惠码"}}) {
    EXPECT_EQ(bind(c.order, c.code), fail("code", c.message)) << c.code;
  }
}

// 68 + 38 = 106 reaches HALF50's minimum of 100, half of it is 53, and the subtotal left is 106 −
// 53 = 53. The lower-case code is accepted.
TEST_F(DemoOrder, PercentCouponTakesItsShareOfTheGoods) {
  get("/cart/add.json?game_id=1", user.cookie);
  get("/cart/add.json?game_id=2", user.cookie);
  post("/cart/submit.json", withToken(user, {{"game_ids[]", "1"}, {"game_ids[]", "2"}}), user.cookie);

  auto coupon = bind("10001", "half50")["data"];

  EXPECT_EQ(coupon["amount"], "53");
  EXPECT_EQ(coupon["subtotal"], "53");
}

TEST_F(DemoOrder, CancellingFreesTheCouponAndClosesTheOrder) {
  auto first = buyNow("1");
  bind(first, "DEMO10");

  EXPECT_EQ(json(post("/orders/" + first + "/cancel.json", withToken(user), user.cookie)),
            (kit::Json{{"status", "success"}}));

  // The coupon freed by the cancellation binds to a new order at once.
  EXPECT_EQ(bind(buyNow("1"), "DEMO10")["status"], "success");
  // Orders are listed newest first, so index 1 is the cancelled first order.
  EXPECT_EQ(myOrders("all")["data"][1]["state"], "canceled");
  auto closed = kit::Json{{"status", "error"}, {"message", "订单已完成或已取消"}};
  EXPECT_EQ(json(post("/orders/" + first + "/cancel.json", withToken(user), user.cookie)), closed);
  EXPECT_EQ(pay(first), closed);
  EXPECT_EQ(json(get("/orders/" + first + "/checkout.json?from=ios", user.cookie)), closed);
}

TEST_F(DemoOrder, UnbindNeedsTheDeleteMethodAndTheBoundLine) {
  auto id = buyNow("1");
  bind(id, "DEMO10");

  EXPECT_EQ(json(post("/orders/" + id + "/line_items/1.json", withToken(user), user.cookie))["message"], "NotFound");
  EXPECT_EQ(unbind(id, "7")["message"], "NotFound");
  EXPECT_EQ(detail(id)["data"]["order_subtotal"], "58");
}

TEST_F(DemoOrder, NotificationAlsoTakesTheStandInsJsonAndIgnoresRepeats) {
  auto id = buyNow("1");
  // A JSON body with "prepay_id" and result "SUCCESS" is accepted in place of the form fields.
  auto body = kit::Json{{"prepay_id", prepayId(id)}, {"partner_id", "demo-shop"}, {"result", "SUCCESS"}}.dump();

  auto first = client().Post("/payments/wechat/notify", body, "application/json");
  auto again = client().Post("/payments/wechat/notify", body, "application/json");

  EXPECT_EQ(json(first)["data"]["state"], "completed");
  EXPECT_EQ(json(again)["data"]["state"], "completed");
  // Sending the same notification again neither fails nor grants the game twice.
  EXPECT_THAT(myGames(), ElementsAre(1));
}

TEST_F(DemoOrder, NotificationRefusalsLeaveTheOrderUnpaid) {
  auto id = buyNow("1");
  auto prepay = prepayId(id);

  EXPECT_EQ(notify(prepay, "failed"), fail("result", "不支持的支付结果"));
  EXPECT_EQ(notify(""), fail("prepayid", "缺少预支付编号"));
  EXPECT_EQ(notify("wx-unknown")["message"], "NotFound");
  // A JSON array body carries no prepay id, so it is refused like an empty one.
  EXPECT_EQ(json(client().Post("/payments/wechat/notify", "[1]", "application/json")),
            fail("prepayid", "缺少预支付编号"));
  EXPECT_EQ(completion(id)["data"]["completed"], 0);
}

// Paying for bundle 3 grants its contents 1 and 2. Both the bundle and a product it contains are
// then refused as already owned.
TEST_F(DemoOrder, BundleGivesItsContentsAndOwnedProductsCannotBeOrderedAgain) {
  auto id = buyNow("3");
  notify(prepayId(id));

  EXPECT_THAT(myGames(), ElementsAre(2, 1));
  auto refused = json(post("/orders.json", withToken(user, {{"game_id", "3"}}), user.cookie));
  EXPECT_EQ(refused, fail("game_id", "您已拥有《星海远征 完整版》"));
  EXPECT_EQ(json(post("/orders.json", withToken(user, {{"game_id", "1"}}), user.cookie)),
            fail("game_id", "您已拥有《星海远征》"));
}

TEST_F(DemoOrder, AnotherAccountsOrderIsNotFound) {
  // The second account opens the order. The default account must see it as not found everywhere,
  // and its own list stays empty.
  auto other = signIn("demo@example.com");
  auto id = buyNow("1", other);

  EXPECT_EQ(detail(id)["message"], "NotFound");
  EXPECT_EQ(pay(id)["message"], "NotFound");
  EXPECT_EQ(completion(id)["message"], "NotFound");
  EXPECT_EQ(myOrders("all")["data"], kit::Json::array());
}

TEST_F(DemoOrder, MyOrdersPageNewestFirstAndFilterByState) {
  // Opens orders 10001 to 10011 and completes only the newest one.
  for (int i = 0; i < 11; ++i) buyNow("7");
  notify(prepayId("10011"));

  auto first = myOrders("all", 1)["data"];
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0]["id"], 10011);
  EXPECT_EQ(myOrders("all", 2)["data"].size(), 1u);
  EXPECT_EQ(myOrders("all", 3)["data"], kit::Json::array());
  // 10011 is completed, so the newest order still in checkout is 10010.
  EXPECT_EQ(myOrders("in_checkout", 1)["data"][0]["id"], 10010);
  EXPECT_EQ(myOrders("completed", 1)["data"].size(), 1u);
  EXPECT_EQ(myOrders("paid"), fail("type", "不支持的订单类型"));
}

TEST_F(DemoOrder, PayRefusesAnotherPaymentMethod) {
  auto id = buyNow("1");
  auto reply =
      json(post("/orders/pay.json", withToken(user, {{"payment_method", "cash"}, {"order_id", id}}), user.cookie));

  EXPECT_EQ(reply, fail("payment_method", "不支持的支付方式"));
}

}  // namespace
}  // namespace shop::server::demo::testing
