/*
 * Test fixture behind every demo-shop test. It builds a fixed JSON catalogue of products, banners,
 * coupons and accounts, and turns it into a DemoShop at the manual clock's time. The constructor
 * starts the server, so tests and SetUp overrides can send requests right away. The HTTP helpers
 * open a fresh loopback client per call and pass the session cookie as a plain Cookie header.
 * signIn pulls the session cookie and the token out of the sign-in reply for later requests.
 */
#include "tests/server/DemoShopFixture.h"

#include "tests/server/LoopbackClient.h"

namespace shop::server::demo::testing {
namespace {

// Fills the fields every product shares: the alias "Title <id>", one colour for all, and the title
// wrapped in a paragraph as its summary. Callers then add or override fields with update().
kit::Json product(int id, const std::string& title, const std::string& list, const std::string& sale,
                  const std::string& released) {
  return {{"id", id},
          {"title", title},
          {"alias_name", "Title " + std::to_string(id)},
          {"list_price", list},
          {"sale_price", sale},
          {"release_date", released},
          {"colour", "#3c66b7"},
          {"summary", "<p>" + title + "</p>"}};
}

// With an empty cookie no Cookie header is sent at all, which is how tests make requests as a
// signed-out client.
httplib::Headers cookieHeader(const std::string& cookie) {
  httplib::Headers headers;
  if (!cookie.empty()) headers.emplace("Cookie", cookie);
  return headers;
}

}  // namespace

// The header declares clock before shop, so the clock is built first and is ready here for both
// the catalogue time and the shop.
DemoShopFixture::DemoShopFixture() : shop(Catalogue::fromJson(catalogue(), clock->unixSeconds()), clock) {
  shop.start();
}

kit::Json DemoShopFixture::catalogue() {
  auto products = kit::Json::array();
  auto game = product(1, "星海远征", "98", "68", "2023-08-17");
  game.update({{"alias_name", "Starsea Expedition"},
               {"recommend", 9},
               {"sales", 50},
               {"tags", kit::Json::array({"角色扮演"})},
               {"os", {"Win", "Mac"}},
               {"publisher", "远航互动"},
               {"min_age", "12"}});
  products.push_back(game);
  auto dlc = product(2, "星海远征：深渊回响", "38", "38", "2023-12-05");
  dlc.update({{"kind", "dlc"}, {"parent", 1}, {"sales", 10}});
  products.push_back(dlc);
  auto bundle = product(3, "星海远征 完整版", "120", "99", "2024-03-14");
  bundle.update({{"kind", "bundle"}, {"contents", {1, 2}}, {"sales", 5}});
  products.push_back(bundle);
  // The empty release date passed to product() is removed, and the product instead releases ten
  // days after the clock; the store tests expect clock time + 10 × 86400 seconds.
  auto presale = product(4, "机关城", "48", "24", "");
  presale.erase("release_date");
  presale.update({{"release_in_days", 10}, {"recommend", 5}, {"sales", 100}});
  products.push_back(presale);
  auto blocked = product(5, "沙海商队", "52", "52", "2022-01-01");
  blocked["blocked"] = true;
  products.push_back(blocked);
  for (int id = 6; id <= 12; ++id) {
    // Gives ids 6 to 12 release days 1 to 7, one day apart. The string only forms a valid
    // two-digit day while id − 5 is a single digit, so ids above 14 would break it.
    products.push_back(product(id, "小游戏" + std::to_string(id), "10", "10", "2020-01-0" + std::to_string(id - 5)));
  }
  return {
      {"products", products},
      {"banners",
       {{{"url", "/products/1"}, {"colour", "#3c66b7"}}, {{"url", "https://example.com/sale"}, {"colour", "#c2185b"}}}},
      {"coupons",
       {{{"code", "DEMO10"}, {"amount", "10"}, {"minimum", "30"}},
        {{"code", "HALF50"}, {"percent", 50}, {"minimum", "100"}},
        {{"code", "OLD"}, {"amount", "5"}, {"expired", true}}}},
      {"accounts",
       {{{"id", 1},
         {"nick_name", "演示玩家"},
         {"phone_number", "13800000000"},
         {"password", "demo1234"},
         {"colour", "#5c6bc0"}},
        {{"id", 2},
         {"nick_name", "示例用户"},
         {"email", "demo@example.com"},
         {"password", "demo1234"},
         {"owned", kit::Json::array({6})},
         {"colour", "#26a69a"}},
        {{"id", 3},
         {"nick_name", "锁定"},
         {"phone_number", "13900000000"},
         {"password", "demo1234"},
         {"state", "locked"},
         {"colour", "#8d6e63"}},
        {{"id", 4},
         {"nick_name", "待激活"},
         {"email", "new@example.com"},
         {"password", "demo1234"},
         {"state", "unconfirmed"},
         {"colour", "#78909c"}}}}};
}

httplib::Result DemoShopFixture::get(const std::string& target, const std::string& cookie) {
  return client().Get(target, cookieHeader(cookie));
}

httplib::Result DemoShopFixture::post(const std::string& path, const httplib::Params& form, const std::string& cookie) {
  return client().Post(path, cookieHeader(cookie), form);
}

// Builds a new client on each call, bound to the port the started server listens on.
httplib::Client DemoShopFixture::client() {
  return server::testing::loopbackClient(shop.server().port());
}

DemoShopFixture::SignedIn DemoShopFixture::signIn(const std::string& login) {
  // Every fixture account shares this password, so a login name alone selects the account.
  auto result = post("/sign_in.json", {{"account[login_name]", login}, {"account[password]", "demo1234"}});
  auto cookie = setCookie(result, "_shop_session");
  auto user = json(result).at("data");
  // Everything from the first ';' onward (Path, HttpOnly) is cut off to leave the "name=value"
  // pair a Cookie header takes. at() throws if sign-in failed and the body has no data.
  return {cookie.substr(0, cookie.find(';')), user.at("token").get<std::string>(),
          user.at("account_id").get<std::int64_t>()};
}

httplib::Params DemoShopFixture::withToken(const SignedIn& user, httplib::Params form) {
  form.emplace("authenticity_token", user.token);
  return form;
}

kit::Json DemoShopFixture::json(const httplib::Result& result) {
  if (!result) return nullptr;
  // Parsing without exceptions turns a non-JSON body into a discarded value instead of throwing; a
  // failed transport gives null.
  return kit::Json::parse(result->body, nullptr, false);
}

std::string DemoShopFixture::setCookie(const httplib::Result& result, const std::string& name) {
  if (!result) return "";
  auto count = result->get_header_value_count("Set-Cookie");
  for (std::size_t i = 0; i < count; ++i) {
    auto value = result->get_header_value("Set-Cookie", i);
    // Matching "name=" rather than just the name keeps a cookie with a longer name that starts the
    // same way from matching.
    if (value.starts_with(name + "=")) return value;
  }
  return "";
}

}  // namespace shop::server::demo::testing
