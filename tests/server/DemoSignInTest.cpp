/*
 * Covers the sign-in route and the session it opens. A good login answers the account with a fresh
 * token and sets an HttpOnly session cookie. Bad forms come back as field failures, and locked or
 * unconfirmed accounts as errors, none of them with a cookie. A later request counts as signed in
 * only with a cookie the server issued.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

using ::testing::MatchesRegex;

class DemoSignIn : public DemoShopFixture {
 protected:
  httplib::Result signInWith(const std::string& login, const std::string& password) {
    return post("/sign_in.json", {{"account[login_name]", login}, {"account[password]", password}});
  }
};

TEST_F(DemoSignIn, SetsAnHttpOnlySessionCookieAndAnswersTheUserWithItsToken) {
  auto result = signInWith("13800000000", "demo1234");

  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // The session id is 32 hex digits, and the cookie is scoped to the whole site and hidden from
  // scripts.
  EXPECT_THAT(setCookie(result, "_shop_session"), MatchesRegex("_shop_session=[0-9a-f]{32}; Path=/; HttpOnly"));
  auto body = json(result);
  EXPECT_EQ(body["status"], "success");
  EXPECT_EQ(body["data"]["account_id"], 1);
  EXPECT_EQ(body["data"]["nick_name"], "演示玩家");
  EXPECT_EQ(body["data"]["phone_number"], "13800000000");
  // The avatar path follows the account id.
  EXPECT_EQ(body["data"]["avatar"], "/images/avatars/1.png");
  EXPECT_THAT(body["data"]["token"].get<std::string>(), MatchesRegex("[0-9a-f]{40}"));
}

TEST_F(DemoSignIn, EachSignInOpensItsOwnSessionWithItsOwnToken) {
  auto first = signIn();
  auto second = signIn();

  EXPECT_NE(first.cookie, second.cookie);
  EXPECT_NE(first.token, second.token);
  // Signing in a second time leaves the first session usable.
  EXPECT_EQ(json(get("/cart.json", first.cookie))["status"], "success");
}

TEST_F(DemoSignIn, TakesAnEmailAddressInAnyCase) {
  auto body = json(signInWith("Demo@Example.COM", "demo1234"));

  EXPECT_EQ(body["status"], "success");
  EXPECT_EQ(body["data"]["account_id"], 2);
}

// Empty fields are 422 failures of that field. A wrong password and an unknown login get the same
// 401 message on the password field. A leading space is not trimmed, so that login is unknown.
TEST_F(DemoSignIn, RefusesFormsAsFieldFailuresWithoutACookie) {
  struct Case {
    std::string login, password, field, message;
    int status;
  };
  for (const auto& c :
       {Case{"", "demo1234", "login_name", "请输入账号", 422}, Case{"13800000000", "", "password", "请输入密码", 422},
        Case{"13800000000", "wrong", "password", "账号或密码错误", 401},
        Case{"13700000000", "demo1234", "password", "账号或密码错误", 401},
        Case{" 13800000000", "demo1234", "password", "账号或密码错误", 401}}) {
    auto result = signInWith(c.login, c.password);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << c.login;
    EXPECT_EQ(json(result), (kit::Json{{"status", "fail"}, {"data", {{c.field, kit::Json::array({c.message})}}}}))
        << c.login;
    EXPECT_EQ(setCookie(result, "_shop_session"), "") << c.login;
  }
}

// Only the right password reveals the locked state; the next test gets a plain password failure
// with the wrong one.
TEST_F(DemoSignIn, LockedAccountIsRefusedWithCode601) {
  auto result = signInWith("13900000000", "demo1234");

  ASSERT_TRUE(result);
  EXPECT_EQ(json(result),
            (kit::Json{{"status", "error"}, {"message", "authentication.failure.locked"}, {"code", 601}}));
  EXPECT_EQ(setCookie(result, "_shop_session"), "");
}

TEST_F(DemoSignIn, LockedAccountWithAWrongPasswordIsJustAWrongPassword) {
  auto body = json(signInWith("13900000000", "wrong"));

  EXPECT_EQ(body["status"], "fail");
  EXPECT_FALSE(body.contains("code"));
}

TEST_F(DemoSignIn, UnconfirmedAccountIsAskedToConfirmItsAddress) {
  auto body = json(signInWith("new@example.com", "demo1234"));

  EXPECT_EQ(body, (kit::Json{{"status", "error"}, {"message", "authentication.failure.unconfirmed"}}));
}

TEST_F(DemoSignIn, UnknownOrForgedSessionIsNotSignedIn) {
  // No cookie, a session id the server never issued, and a cookie of another name are all treated
  // as signed out.
  for (const std::string cookie : {"", "_shop_session=0123", "other=1"}) {
    auto result = get("/cart.json", cookie);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401) << cookie;
    EXPECT_EQ(json(result), (kit::Json{{"status", "error"}, {"message", "请先登录"}})) << cookie;
  }
}

}  // namespace
}  // namespace shop::server::demo::testing
