/*
 * Checks how model types are built from JSON. fromJson accepts only an object, turns scalars into
 * their shortest text, reads null or a missing member as absent and ignores keys it does not map.
 * A mapped member of the wrong type builds no record, except in Object_User, which reads such a
 * member as absent. Order models need an order_games list, which is flattened through nested
 * lists, and nesting 100,000 deep yields no games instead of exhausting the stack.
 * ICRuntimeHelper::analysArrayData maps a JSON array to records and skips elements that are not
 * objects or that build nothing.
 */
#include <gtest/gtest.h>

#include "services/ICRuntimeHelper.h"
#include "services/models/Object_GameDetail.h"
#include "services/models/Object_HomeGames.h"
#include "services/models/Object_MyGameList.h"
#include "services/models/Object_MyOrderList.h"
#include "services/models/Object_OrderDetail.h"
#include "services/models/Object_QiNiu.h"
#include "services/models/Object_User.h"
#include "services/models/Object_WeChatInfo.h"

namespace shop {
namespace {

// Numbers, bools and a null sit in one product so that each conversion rule can be checked.
const kit::Json kProductWithNumbers = kit::Json::parse(R"({
  "id": 42, "title": "星际远征", "list_price": 100.0, "sale_price": 59.5, "release_date": 1700000000,
  "game_status": true, "install_type": false, "code_type": null
})");

const kit::Json kUserWithExtras = kit::Json::parse(R"({
  "nick_name": "阿明", "email": "a@b.cn", "account_id": 7, "token": "t0k", "avatar": "/a.png",
  "phone_number": "13800138000", "gender": "1", "points": [1, 2]
})");

const kit::Json kGameDetail = kit::Json::parse(R"({
  "title": "Orbit", "tags": ["动作", {"name": "rpg"}], "os": null, "blocked": true, "min_age": 18,
  "parent": {"id": 3, "title": "Base"}, "dlcs": [], "raw_summary": null
})");

const kit::Json kOrderDetail = kit::Json::parse(R"({
  "order_games": [{"id": 1, "title": "A", "price": "10.00"}, "skip", 5, [{"id": 2}, [{"id": 3}]]],
  "order_subtotal": 12.5, "payment_methods": [{"name": "wechat"}], "order_id": "88"
})");

// 100.0 becomes "100" while 59.5 stays "59.5": the text is the number's shortest form, not a fixed
// count of decimals.
TEST(Models, ScalarsBecomeShortestTextAndNullReadsAsAbsent) {
  auto game = Object_HomeGames::fromJson(kProductWithNumbers);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->id, "42");
  EXPECT_EQ(game->title, "星际远征");
  EXPECT_EQ(game->list_price, "100");
  EXPECT_EQ(game->sale_price, "59.5");
  EXPECT_EQ(game->release_date, "1700000000");
  // true and false become "1" and "0".
  EXPECT_EQ(game->game_status, "1");
  EXPECT_EQ(game->install_type, "0");
  // Both are absent, but for different reasons: code_type is null in the source, and product_image
  // is not there at all.
  EXPECT_EQ(game->code_type, std::nullopt);
  EXPECT_EQ(game->product_image, std::nullopt);
}

TEST(Models, AMemberOfTheWrongTypeBuildsNoRecord) {
  struct Case {
    const char* source;
    // Wraps each model's fromJson so that one table can cover several types.
    bool (*built)(const kit::Json&);
  };
  const auto home = [](const kit::Json& source) { return Object_HomeGames::fromJson(source).has_value(); };
  const auto order = [](const kit::Json& source) { return Object_OrderDetail::fromJson(source).has_value(); };
  const auto myOrder = [](const kit::Json& source) { return Object_MyOrderList::fromJson(source).has_value(); };
  const auto qiNiu = [](const kit::Json& source) { return Object_QiNiu::fromJson(source).has_value(); };
  const auto detail = [](const kit::Json& source) { return Object_GameDetail::fromJson(source).has_value(); };
  // Each source has one mapped member of a type the model cannot take, such as an object or list
  // where text is expected, or text where a list or object is expected.
  for (const Case& c : {
           Case{R"({"id": 1, "product_image": {"big": "a.png"}})", home},
           Case{R"({"id": 1, "title": ["A"]})", home},
           Case{R"({"order_games": [], "order_id": {"id": 8}})", order},
           Case{R"({"order_games": [], "payment_methods": "wechat"})", order},
           Case{R"({"order_games": [], "order_line_items": {"code": "X"}})", order},
           Case{R"({"order_games": [{"id": 1, "price": [10]}]})", order},
           Case{R"({"order_games": [], "state": {"paid": true}})", myOrder},
           Case{R"({"order_games": [{"name": {"zh": "A"}}]})", myOrder},
           Case{R"({"token": "up", "x:timestamp": [1]})", qiNiu},
           Case{R"({"title": {"zh": "轨道"}})", detail},
           Case{R"({"raw_summary": ["<p>"]})", detail},
           Case{R"({"title": "Orbit", "os": "win"})", detail},
           Case{R"({"title": "Orbit", "dlcs": {"id": 2}})", detail},
           Case{R"({"title": "Orbit", "parent": []})", detail},
           Case{R"({"title": "Orbit", "parent": "3"})", detail},
       }) {
    EXPECT_FALSE(c.built(kit::Json::parse(c.source))) << c.source;
  }
}

TEST(Models, UserReadsAMemberOfTheWrongTypeAsAbsent) {
  // The avatar object is dropped instead of failing the whole user, unlike the other models.
  auto user = Object_User::fromJson(kit::Json::parse(R"({"account_id": 7, "token": "t", "avatar": {"url": "a"}})"));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->account_id, "7");
  EXPECT_EQ(user->avatar, std::nullopt);
}

TEST(Models, BuildFromAnythingButAnObjectGivesNoRecord) {
  // Each source is valid JSON, but none is an object.
  for (const char* source : {"[]", "\"x\"", "1", "null", "true"}) {
    EXPECT_FALSE(Object_User::fromJson(kit::Json::parse(source))) << source;
  }
}

// gender and points are not user members, so they are dropped, and account_id 7 becomes "7".
TEST(Models, UserKeepsItsOwnMembersAndDropsTheRest) {
  auto user = Object_User::fromJson(kUserWithExtras);
  ASSERT_TRUE(user);
  EXPECT_EQ(*user, (Object_User{.nick_name = "阿明",
                                .email = "a@b.cn",
                                .account_id = "7",
                                .token = "t0k",
                                .avatar = "/a.png",
                                .phone_number = "13800138000"}));
}

TEST(Models, GameDetailKeepsListsAndParentAsDecoded) {
  auto detail = Object_GameDetail::fromJson(kGameDetail);
  ASSERT_TRUE(detail);
  // List elements keep their decoded JSON of any type, so text and objects mix.
  EXPECT_EQ(detail->tags, (std::vector<kit::Json>{"动作", kit::Json{{"name", "rpg"}}}));
  EXPECT_EQ(detail->os, std::nullopt);
  // An empty list stays an empty list rather than being read as absent.
  EXPECT_EQ(detail->dlcs, std::vector<kit::Json>{});
  EXPECT_EQ(detail->blocked, "1");
  EXPECT_EQ(detail->min_age, "18");
  EXPECT_EQ(detail->raw_summary, std::nullopt);
  // parent stays a JSON object rather than being turned into text.
  EXPECT_EQ(detail->parent, (kit::Json{{"id", 3}, {"title", "Base"}}));
}

TEST(Models, OrderGamesFlattenNestedListsAndSkipOtherElements) {
  auto order = Object_OrderDetail::fromJson(kOrderDetail);
  ASSERT_TRUE(order);
  // From [A, "skip", 5, [B, [C]]], the text and the number are skipped and the nested lists give
  // B, then C, which makes three games in order.
  ASSERT_EQ(order->order_games.size(), 3u);
  // "10.00" keeps its trailing zeros because it was already text.
  EXPECT_EQ(order->order_games[0].price, "10.00");
  EXPECT_EQ(order->order_games[1].id, "2");
  EXPECT_EQ(order->order_games[2].id, "3");
  // Numbers and text both end up as text: 12.5 becomes "12.5" and "88" stays as it was.
  EXPECT_EQ(order->order_subtotal, "12.5");
  EXPECT_EQ(order->order_id, "88");
}

TEST(Models, RequiredOrderGamesDecideWhetherAnOrderIsBuilt) {
  struct Case {
    const char* source;
    bool built;
  };
  // Only a list makes order_games acceptable. A missing key, null or text builds nothing, while a
  // list of lists or an empty list builds the order.
  for (const Case& c :
       {Case{R"({"id": 1})", false}, Case{R"({"order_games": null})", false}, Case{R"({"order_games": "x"})", false},
        Case{R"({"order_games": [[1, 2]]})", true}, Case{R"({"order_games": []})", true}}) {
    auto source = kit::Json::parse(c.source);
    EXPECT_EQ(Object_OrderDetail::fromJson(source).has_value(), c.built) << c.source;
    EXPECT_EQ(Object_MyOrderList::fromJson(source).has_value(), c.built) << c.source;
  }
  // An empty list is kept as an empty set of games.
  EXPECT_TRUE(Object_MyOrderList::fromJson(kit::Json::parse(R"({"order_games": []})"))->order_games.empty());
}

TEST(Models, DeeplyNestedOrderGamesDoNotExhaustTheStack) {
  kit::Json games = kit::Json::array({kit::Json{{"id", 1}}});
  // Wraps one game in 100,000 levels of lists; building must neither crash nor keep the game.
  for (int i = 0; i < 100000; ++i) games = kit::Json::array({std::move(games)});
  auto order = Object_OrderDetail::fromJson(kit::Json{{"order_games", std::move(games)}});
  ASSERT_TRUE(order);
  EXPECT_TRUE(order->order_games.empty());
}

TEST(Models, QiNiuReadsItsMappedKeysOnly) {
  // Only the x:-prefixed keys feed account_id and bucket_name. The plain account_id key is
  // ignored, and 9 becomes "9".
  auto form = Object_QiNiu::fromJson(
      kit::Json::parse(R"({"token": "up", "x:account_id": 9, "account_id": "ignored", "x:bucket_name": "avatars"})"));
  ASSERT_TRUE(form);
  EXPECT_EQ(*form, (Object_QiNiu{.token = "up", .account_id = "9", .bucket_name = "avatars"}));
}

TEST(Models, WeChatParametersNeedEveryMemberOfTheRequestAsATextThatIsNotEmpty) {
  const kit::Json complete = kit::Json::parse(R"({"appid": "wx", "noncestr": "n", "package": "p", "partnerid": "1",
      "prepayid": "wx2015", "sign": "S", "timestamp": 1445330000})");
  ASSERT_TRUE(Object_WeChatInfo::fromJson(complete));
  for (const char* member : {"noncestr", "partnerid", "prepayid", "sign", "timestamp"}) {
    // Null and empty text both count as missing.
    for (const kit::Json& missing : {kit::Json(), kit::Json("")}) {
      auto source = complete;
      source[member] = missing;
      EXPECT_FALSE(Object_WeChatInfo::fromJson(source)) << member << " " << missing;
    }
  }
  // These two members may be empty without stopping the build.
  for (const char* unused : {"appid", "package"}) {
    auto source = complete;
    source[unused] = "";
    EXPECT_TRUE(Object_WeChatInfo::fromJson(source)) << unused;
  }
}

TEST(ICRuntimeHelper, AnalysArrayDataBuildsRecordsForObjectsOnly) {
  // An object rather than an array gives no result at all.
  EXPECT_FALSE(ICRuntimeHelper::analysArrayData<Object_MyGameList>(kit::Json{{"gameId", 1}}));
  // Of five elements, only the two objects become games. "text", 3 and null are skipped, and
  // gameId 1 becomes "1".
  auto games = ICRuntimeHelper::analysArrayData<Object_MyGameList>(
      kit::Json::parse(R"([{"gameId": 1}, "text", 3, {"gameId": "b", "gameIcon": "i.png"}, null])"));
  ASSERT_TRUE(games);
  ASSERT_EQ(games->size(), 2u);
  EXPECT_EQ((*games)[0].gameId, "1");
  EXPECT_EQ((*games)[1].gameIcon, "i.png");
}

TEST(ICRuntimeHelper, AnalysArrayDataLeavesOutElementsThatBuildNoRecord) {
  // The first order lacks order_games and is left out, which leaves one order; its price 9.9
  // becomes "9.9".
  auto orders = ICRuntimeHelper::analysArrayData<Object_MyOrderList>(
      kit::Json::parse(R"([{"id": 1}, {"id": 2, "order_games": [{"name": "X", "price": 9.9}]}])"));
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), 1u);
  EXPECT_EQ((*orders)[0].order_games[0].price, "9.9");
  // An empty array gives an empty list, not a missing result.
  EXPECT_EQ(ICRuntimeHelper::analysArrayData<Object_MyGameList>(kit::Json::array())->size(), 0u);
}

}  // namespace
}  // namespace shop
