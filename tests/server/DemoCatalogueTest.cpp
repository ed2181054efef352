/*
 * Unit tests for the demo shop's money parsing and catalogue loading, plus a check of the shipped
 * catalogue file. Amounts are read from decimal text into integer fen and written back without
 * trailing zeros. Catalogue tests load the default file or the fixture's JSON with a fixed now, so
 * release dates come out the same on every run. Load errors are tested by spoiling one record at a
 * time and checking that the error names what failed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "server/demo/Catalogue.h"
#include "server/demo/Money.h"
#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo {
namespace {

using ::testing::HasSubstr;

// A fixed "now" in epoch seconds, passed to every load so that dates counted from it stay the
// same.
constexpr std::int64_t kNow = 1'750'000'000;

TEST(DemoMoney, ReadsDecimalTextsAndWritesThemWithoutTrailingZeros) {
  struct Case {
    std::string text;
    std::int64_t fen;
    std::string written;
  };
  // Fen are hundredths, e.g. "19.90" reads as 1990 and is written as "19.9"; "0.05" reads as 5 and
  // keeps both decimals.
  for (const auto& c : {Case{"68", 6800, "68"}, Case{"19.9", 1990, "19.9"}, Case{"19.90", 1990, "19.9"},
                        Case{"0.05", 5, "0.05"}, Case{"158.4", 15840, "158.4"}, Case{"0", 0, "0"}}) {
    auto money = Money::parse(c.text);
    ASSERT_TRUE(money) << c.text;
    EXPECT_EQ(money->fen(), c.fen) << c.text;
    EXPECT_EQ(money->text(), c.written) << c.text;
  }
}

TEST(DemoMoney, RefusesAnythingButPlainAmounts) {
  // Refused: empty text, a sign, a dot with no digit on one side, three decimals, a comma, a
  // leading space, an exponent, and a thirteen-digit amount.
  for (const std::string text : {"", "-1", "1.", ".5", "1.234", "1,5", "abc", " 1", "1e3", "1234567890123"}) {
    EXPECT_FALSE(Money::parse(text)) << text;
  }
}

TEST(DemoCatalogue, ShippedCatalogueHoldsEveryKindOfProductTheScreensShow) {
  auto catalogue = Catalogue::load(Catalogue::defaultFile(), kNow);
  const auto& products = catalogue.products();
  auto count = [&](auto holds) { return std::ranges::count_if(products, holds); };

  // The shipped file must hold at least 30 products, with some DLCs and bundles, both discounted
  // and full-price products, and one product released after kNow.
  EXPECT_GE(products.size(), 30u);
  EXPECT_GT(count([](const auto& p) { return p.kind == CatalogueProduct::Kind::Dlc; }), 0);
  EXPECT_GT(count([](const auto& p) { return p.kind == CatalogueProduct::Kind::Bundle; }), 0);
  EXPECT_GT(count([](const auto& p) { return p.discounted(); }), 0);
  EXPECT_GT(count([](const auto& p) { return !p.discounted(); }), 0);
  EXPECT_GT(count([](const auto& p) { return p.releaseDate > kNow; }), 0);
  // At least one product must have two or more DLCs.
  EXPECT_GT(count([&](const auto& p) { return catalogue.dlcsOf(p.id).size() >= 2; }), 0);
  EXPECT_TRUE(std::ranges::any_of(catalogue.banners(), [](const auto& b) { return b.link.starts_with("/products/"); }));
  EXPECT_TRUE(std::ranges::any_of(catalogue.banners(), [](const auto& b) { return b.link.starts_with("https://"); }));
  EXPECT_TRUE(catalogue.coupon("DEMO10"));
  // A seeded account must answer to the login, use the demo password and be active.
  auto signsIn = [&](const std::string& login) {
    return std::ranges::any_of(catalogue.accounts(), [&](const auto& a) {
      return a.answersTo(login) && a.password == "demo1234" && a.state == DemoAccount::State::Active;
    });
  };
  EXPECT_TRUE(signsIn("13800000000"));
  EXPECT_TRUE(signsIn("demo@example.com"));
}

TEST(DemoCatalogue, RefusesDataThatIsNoCatalogueNamingTheRecord) {
  struct Case {
    std::string what;
    std::function<void(kit::Json&)> spoil;
    std::string message;
  };
  // Returns a reference, so each spoil edits the copy in place.
  auto first = [](kit::Json& data) -> kit::Json& { return data["products"][0]; };
  std::vector<Case> cases{
      {"missing title", [&](auto& d) { first(d).erase("title"); }, "products[0]"},
      {"bad price", [&](auto& d) { first(d)["list_price"] = "9.999"; }, "list_price is not an amount"},
      {"sale above list", [&](auto& d) { first(d)["sale_price"] = "99"; }, "sale_price above list_price"},
      {"bad colour", [&](auto& d) { first(d)["colour"] = "blue"; }, "colour is not #rrggbb"},
      {"bad date", [&](auto& d) { first(d)["release_date"] = "17.08.2023"; }, "release_date is not YYYY-MM-DD"},
      {"unknown kind", [&](auto& d) { first(d)["kind"] = "movie"; }, "kind is not game"},
      {"id twice", [&](auto& d) { d["products"][1]["id"] = 1; }, "product id 1 used twice"},
      {"orphan dlc", [&](auto& d) { d["products"][1]["parent"] = 3; }, "product 2: parent is no game"},
      {"bundle in bundle",
       [&](auto& d) {
         // A bundle whose contents name a product that is neither a game nor a DLC must be
         // refused.
         d["products"][2]["contents"] = {1, 3};
       },
       "content 3 is no game or DLC"},
      {"owns unknown", [&](auto& d) { d["accounts"][0]["owned"] = {99}; }, "owns 99"},
      {"coupon twice", [&](auto& d) { d["coupons"][1]["code"] = "demo10"; }, "used twice"},
      {"no login", [&](auto& d) { d["accounts"][0].erase("phone_number"); }, "no phone_number nor email"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh copy, so one spoil never leaks into the next.
    auto data = testing::DemoShopFixture::catalogue();
    c.spoil(data);
    try {
      Catalogue::fromJson(data, kNow);
      // Reached only when fromJson accepts the data; exception types other than runtime_error are
      // not caught and fail the test.
      ADD_FAILURE() << c.what << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
    }
  }
}

TEST(DemoCatalogue, ReleaseInDaysCountsFromNow) {
  auto catalogue = Catalogue::fromJson(testing::DemoShopFixture::catalogue(), kNow);

  // A release given in days is counted from kNow: 10 days is 10 × 86400 = 864000 seconds later.
  EXPECT_EQ(catalogue.product(4)->releaseDate, kNow + 10 * 86400);
  EXPECT_EQ(catalogue.product(1)->releaseDate, 1692230400);  // 2023-08-17 00:00 UTC
}

}  // namespace
}  // namespace shop::server::demo
