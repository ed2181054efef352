/*
 * Checks cookies passing between the loopback server's replies and the client's CookieStore,
 * through LoopbackFixture's fetch and get. A Set-Cookie is sent back on the next request and
 * listed for the address. A cookie set directly in the store replaces one a reply set. A lasting
 * cookie is already in the persistent file when get returns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/CookieStore.h"
#include "tests/platform/net/LoopbackFixture.h"

namespace kit {
namespace {

using shop::server::Reply;

class CookieTransferTest : public LoopbackFixture {};

TEST_F(CookieTransferTest, CookieSetByAReplyGoesBackOnTheNextRequestAndIsListedForTheAddress) {
  server.on("POST", "/sign_in.json").reply(Reply::json({{"status", "success"}}).withCookie("_session=abc; Path=/"));
  server.on("GET", "/cart.json").reply(Reply::json({{"status", "success"}}).withCookie("cart_num=2; Path=/"));

  fetch({.method = "POST", .url = server.url("/sign_in.json")});
  get("/cart.json");

  // The session cookie from the sign-in reply is sent with the cart request.
  EXPECT_EQ(server.requestsTo("/cart.json").at(0).cookie("_session"), "abc");
  const auto forCart = cookies->cookiesForUrl(server.url("/cart.json"));
  ASSERT_EQ(forCart.size(), 2u);
  // The stored cookie is host-only for the loopback address, with the reply's path.
  EXPECT_EQ(forCart[0], (Cookie{.name = "_session", .value = "abc", .domain = "127.0.0.1", .path = "/"}));
  EXPECT_EQ(forCart[1].name, "cart_num");
  EXPECT_EQ(forCart[1].value, "2");
}

TEST_F(CookieTransferTest, RestoredCookieReplacesOneAReplySet) {
  server.on("GET", "/sign_in.json").reply(Reply::json({{"status", "success"}}).withCookie("_session=new; Path=/"));
  server.on("GET", "/store.json").reply(Reply::json({{"status", "success"}}));
  get("/sign_in.json");

  // Same name, domain and default path, so it replaces the cookie the sign-in reply set.
  cookies->setCookie({.name = "_session", .value = "restored", .domain = "127.0.0.1"});
  get("/store.json");

  EXPECT_EQ(server.requestsTo("/store.json").at(0).cookie("_session"), "restored");
}

TEST_F(CookieTransferTest, LastingCookieFromAReplyIsWrittenBeforeItsCompletionRuns) {
  const auto folder = std::filesystem::temp_directory_path() / ("kit-cookie-transfer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cookies->setPersistentFile(folder / "cookies");
  server.on("GET", "/sign_in.json")
      .reply(Reply::json({{"status", "success"}})
                 .withCookie("remember=1; Path=/; Max-Age=86400")
                 .withCookie("_session=abc; Path=/"));

  get("/sign_in.json");
  // Only the Max-Age cookie is lasting, so it is the only one a fresh store reads from the file.
  CookieStore relaunched;
  relaunched.setPersistentFile(folder / "cookies");

  const auto restored = relaunched.allCookies();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0].name, "remember");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kit
