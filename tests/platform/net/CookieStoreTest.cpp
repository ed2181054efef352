/*
 * Checks CookieStore's matching, ordering, replacement, refusal, archiving and persistence, using
 * cookies set directly on a store. SetUp makes a ManualClock at kNow the current clock, so expiry
 * is judged against a fixed time; TearDown clears it and removes the per-test folder. The values
 * helper turns results into lists of values in the order the store returns them, and most
 * assertions depend on that order.
 */
#include "platform/net/CookieStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"

namespace kit {
namespace {

// Far enough ahead that libcurl, which drops expired cookies by the real clock, keeps every cookie here.
constexpr std::int64_t kNow = 4'000'000'000;

class CookieStoreTest : public ::testing::Test {
 protected:
  // Expiry is decided against this fixed time, so kNow - 1 has lapsed and kNow + 60 has not.
  void SetUp() override { Clock::setCurrent(std::make_shared<ManualClock>(static_cast<double>(kNow))); }
  void TearDown() override {
    Clock::setCurrent(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Keeps only each cookie's value, in the order given.
  static std::vector<std::string> values(const std::vector<Cookie>& cookies) {
    std::vector<std::string> result;
    for (const auto& cookie : cookies) result.push_back(cookie.value);
    return result;
  }

  CookieStore store;
  // Named by process id and test name, so no two tests that write files share a folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kit-cookies-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(CookieStoreTest, CookiesForUrlMatchDomainPathSecureAndExpiry) {
  store.setCookie({.name = "host", .value = "1", .domain = "shop.example.com"});
  store.setCookie({.name = "wide", .value = "2", .domain = ".example.com"});
  store.setCookie({.name = "cart", .value = "3", .domain = "shop.example.com", .path = "/cart"});
  store.setCookie({.name = "safe", .value = "4", .domain = "shop.example.com", .secure = true});
  store.setCookie({.name = "old", .value = "5", .domain = "shop.example.com", .expires = kNow - 1});
  store.setCookie({.name = "later", .value = "6", .domain = "shop.example.com", .expires = kNow + 60});

  struct Case {
    std::string url;
    std::vector<std::string> values;
  };
  // Host-only cookies match only their exact host, in any letter case. The .example.com cookie
  // matches that domain and its subdomains but not badexample.com. /cart matches /cart and below
  // but not /cartoon. The secure cookie needs https, and the lapsed one never appears. The /cart
  // cookie comes first because it has the longer path.
  for (const auto& [url, expected] : std::vector<Case>{
           {"http://shop.example.com/", {"1", "2", "6"}},
           {"https://shop.example.com/index", {"1", "2", "4", "6"}},
           {"http://SHOP.example.com/cart", {"3", "1", "2", "6"}},
           {"http://shop.example.com/cart/add.json?x=1", {"3", "1", "2", "6"}},
           {"http://shop.example.com/cartoon", {"1", "2", "6"}},
           {"http://m.shop.example.com/", {"2"}},
           {"http://example.com/", {"2"}},
           {"http://badexample.com/", {}},
           {"not an address", {}},
       }) {
    EXPECT_EQ(values(store.cookiesForUrl(url)), expected) << url;
  }
}

// Among equal paths the order is the order in which cookies were set, whatever the domain kind; a
// longer path still comes first.
TEST_F(CookieStoreTest, TwoCartCountsComeInStoredOrderAfterLongerPaths) {
  const std::string url = "http://shop.example.com/cart.json";
  store.setCookie({.name = "cart_num", .value = "host-only", .domain = "shop.example.com"});
  store.setCookie({.name = "cart_num", .value = "domain", .domain = ".example.com"});
  EXPECT_EQ(values(store.cookiesForUrl(url)), (std::vector<std::string>{"host-only", "domain"}));

  store.deleteAllCookies();
  store.setCookie({.name = "cart_num", .value = "domain", .domain = ".example.com"});
  store.setCookie({.name = "cart_num", .value = "host-only", .domain = "shop.example.com"});
  store.setCookie({.name = "cart_num", .value = "deeper", .domain = ".example.com", .path = "/cart.json"});
  EXPECT_EQ(values(store.cookiesForUrl(url)), (std::vector<std::string>{"deeper", "domain", "host-only"}));
}

// Domains compare in any letter case, so the third call replaces "a" in its first place. A
// different path makes a separate cookie, added at the end.
TEST_F(CookieStoreTest, SettingTheSameNameDomainAndPathReplacesInPlace) {
  store.setCookie({.name = "a", .value = "1", .domain = "shop.example.com"});
  store.setCookie({.name = "b", .value = "2", .domain = "shop.example.com"});
  store.setCookie({.name = "a", .value = "3", .domain = "SHOP.example.com"});
  store.setCookie({.name = "a", .value = "4", .domain = "shop.example.com", .path = "/x"});

  EXPECT_EQ(values(store.allCookies()), (std::vector<std::string>{"3", "2", "4"}));
}

TEST_F(CookieStoreTest, DeleteAllRemovesEveryDomain) {
  store.setCookie({.name = "a", .value = "1", .domain = "shop.example.com"});
  store.setCookie({.name = "b", .value = "2", .domain = ".other.org", .expires = kNow + 60});

  store.deleteAllCookies();

  EXPECT_TRUE(store.allCookies().empty());
}

// Values holding tabs or line breaks, and empty names, are not stored at all. The second value
// holds a line shaped like another jar entry.
TEST_F(CookieStoreTest, CookiesThatWouldBreakTheJarAreRefused) {
  store.setCookie({.name = "a", .value = "1\tb", .domain = "shop.example.com"});
  store.setCookie({.name = "a", .value = "1\nshop.example.com\tFALSE\t/\tFALSE\t0\tb\t2", .domain = "x.com"});
  store.setCookie({.name = "", .value = "1", .domain = "shop.example.com"});

  EXPECT_TRUE(store.allCookies().empty());
}

// Round-trips an httpOnly cookie, a secure domain cookie with an expiry, and a value made of raw
// non-text bytes; an empty list archives and restores as empty.
TEST_F(CookieStoreTest, ArchiveRestoresEveryField) {
  const std::vector<Cookie> cookies = {
      {.name = "sid", .value = "a=b;c", .domain = "shop.example.com", .httpOnly = true},
      {.name = "cart_num", .value = "3", .domain = ".example.com", .path = "/cart", .secure = true, .expires = kNow},
      {.name = "raw", .value = std::string("\xff\xfe", 2), .domain = "x.org"},
  };

  EXPECT_EQ(CookieStore::unarchive(CookieStore::archive(cookies)), cookies);
  EXPECT_EQ(CookieStore::unarchive(CookieStore::archive({})), std::vector<Cookie>{});
}

TEST_F(CookieStoreTest, UnarchiveAnswersNoneForWhatItCannotRead) {
  // A cookie entry without a value makes the whole archive unreadable.
  const Json missingValue = {{"cookies", {{{"name", "a"}, {"domain", "x.org"}}}}};
  // A damaged file of arrays inside arrays, deep enough to exhaust the stack of a recursive reader.
  Bytes deep(200000, 0x81);
  deep.push_back(0x00);
  // Deeply nested data, empty input, stray bytes, JSON text rather than CBOR, a top-level array, a
  // non-list "cookies" and an entry missing its value must all give nullopt.
  for (const Bytes& bytes : std::vector<Bytes>{
           deep,
           {},
           {0x00, 0x01, 0x02},
           Bytes{'[', ']'},
           Json::to_cbor(Json::array()),
           Json::to_cbor(Json{{"cookies", "a"}}),
           Json::to_cbor(missingValue),
       }) {
    EXPECT_EQ(CookieStore::unarchive(bytes), std::nullopt);
  }
}

// Only the cookie with a future expiry is written, not the session or the lapsed one. The file is
// readable and writable by its owner only, and deleting all cookies also empties the file for
// later stores.
TEST_F(CookieStoreTest, LastingCookiesSurviveALaunchInAnOwnerOnlyFile) {
  std::filesystem::create_directories(folder);
  const auto file = folder / "Cookies.binarycookies";
  store.setPersistentFile(file);
  store.setCookie({.name = "session", .value = "1", .domain = "shop.example.com"});
  store.setCookie({.name = "lasting", .value = "2", .domain = "shop.example.com", .expires = kNow + 3600});
  store.setCookie({.name = "lapsed", .value = "3", .domain = "shop.example.com", .expires = kNow - 1});

  // A fresh store on the same file reads what the first store wrote.
  CookieStore relaunched;
  relaunched.setPersistentFile(file);

  EXPECT_EQ(values(relaunched.allCookies()), (std::vector<std::string>{"2"}));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);

  relaunched.deleteAllCookies();
  CookieStore again;
  again.setPersistentFile(file);
  EXPECT_TRUE(again.allCookies().empty());
}

}  // namespace
}  // namespace kit
