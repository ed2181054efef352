/*
 * Checks the cookie helper against the fixture's shared cookie store and user defaults. Saving
 * archives the session cookies for a URL's host into defaults, and setCookies() restores them into
 * a fresh store. Deleting clears every host and the archive. The cart count is copied from a cart
 * cookie into the "cartnum" default. restartStore() reloads defaults from disk, so only values
 * that were really written survive it.
 */
#include "services/ICCookiesHelper.h"

#include <gtest/gtest.h>

#include "TemporaryAppContainer.h"
#include "platform/net/CookieStore.h"
#include "platform/store/UserDefaults.h"
#include "services/syncCartCountFromCookie.h"

namespace shop {
namespace {

using ICCookiesHelperTest = TemporaryAppContainer;

// Builds a cookie for host shop.test at the root path unless told otherwise; shop.test is the host
// of the URLs these tests save and sync against.
kit::Cookie cookie(std::string name, std::string value, std::string domain = "shop.test", std::string path = "/") {
  return {.name = std::move(name), .value = std::move(value), .domain = std::move(domain), .path = std::move(path)};
}

TEST_F(ICCookiesHelperTest, SavedSessionCookiesComeBackAfterARestart) {
  const auto session = cookie("_shop_session", "abc");
  kit::CookieStore::shared()->setCookie(session);
  // This cookie lives on another host than the saved URL, so the restore at the end must leave it
  // out.
  kit::CookieStore::shared()->setCookie(cookie("other", "x", "elsewhere.test"));
  ICCookiesHelper::saveCookiesWithUrl("http://shop.test/sign_in.json");
  using std::filesystem::perms;
  // Saving writes the defaults file readable and writable by its owner only, with no group or
  // other bits set.
  EXPECT_EQ(std::filesystem::status(defaultsFile()).permissions() & perms::all, perms::owner_read | perms::owner_write);

  // Reloads defaults from disk, then swaps in an empty cookie store, so every cookie seen
  // afterwards was put there by setCookies().
  restartStore();
  kit::CookieStore::setShared(std::make_shared<kit::CookieStore>());
  ICCookiesHelper::setCookies();
  EXPECT_EQ(kit::CookieStore::shared()->allCookies(), std::vector<kit::Cookie>{session});
}

TEST_F(ICCookiesHelperTest, NothingIsRestoredFromAMissingOrUnreadableArchive) {
  // The first call runs with no archive at all, the second with three bytes that form no valid
  // archive; neither may add a cookie.
  ICCookiesHelper::setCookies();
  kit::UserDefaults::standard()->setData("userCookies", kit::Bytes{1, 2, 3});
  ICCookiesHelper::setCookies();
  EXPECT_TRUE(kit::CookieStore::shared()->allCookies().empty());
}

TEST_F(ICCookiesHelperTest, DeletingEmptiesEveryDomainAndForgetsTheArchive) {
  kit::CookieStore::shared()->setCookie(cookie("_shop_session", "abc"));
  kit::CookieStore::shared()->setCookie(cookie("other", "x", "elsewhere.test"));
  ICCookiesHelper::saveCookiesWithUrl("http://shop.test/sign_in.json");
  ICCookiesHelper::deleteCookies();
  EXPECT_TRUE(kit::CookieStore::shared()->allCookies().empty());
  // Reloading from disk shows that the key removal was written out, not only held in memory.
  restartStore();
  EXPECT_FALSE(kit::UserDefaults::standard()->object("userCookies").has_value());
}

TEST_F(ICCookiesHelperTest, CartCountComesFromTheFirstCartCookieForTheAddress) {
  kit::CookieStore::shared()->setCookie(cookie("cart_num", "5"));
  // Both cookies match /cart/add.json. The expected "3" comes from the /cart cookie, so the first
  // match is the one with the more specific path, not the one set first.
  kit::CookieStore::shared()->setCookie(cookie("cart_num", "3", "shop.test", "/cart"));
  EXPECT_TRUE(syncCartCountFromCookie("/cart/add.json"));
  EXPECT_EQ(kit::UserDefaults::standard()->string("cartnum"), "3");
  // The count is persisted to disk, not only set in memory.
  restartStore();
  EXPECT_EQ(kit::UserDefaults::standard()->string("cartnum"), "3");
}

TEST_F(ICCookiesHelperTest, CartCountFromTheOnlyCartCookie) {
  kit::CookieStore::shared()->setCookie(cookie("cart_num", "2"));
  EXPECT_TRUE(syncCartCountFromCookie("/cart.json"));
  EXPECT_EQ(kit::UserDefaults::standard()->string("cartnum"), "2");
}

TEST_F(ICCookiesHelperTest, WithoutACartCookieTheCountStaysAsItWas) {
  kit::UserDefaults::standard()->setString("cartnum", "9");
  // Neither cookie counts: one has the right name on another host, the other the wrong name on the
  // right host. The sync therefore answers false and leaves the earlier "9".
  kit::CookieStore::shared()->setCookie(cookie("cart_num", "1", "elsewhere.test"));
  kit::CookieStore::shared()->setCookie(cookie("cart_count", "1"));
  EXPECT_FALSE(syncCartCountFromCookie("/cart.json"));
  EXPECT_EQ(kit::UserDefaults::standard()->string("cartnum"), "9");
}

}  // namespace
}  // namespace shop
