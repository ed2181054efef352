/*
 * Checks isPreSale against a manual clock that each test installs and removes. The clock starts at
 * 1700000000.5, so the cases count a release date as pre-sale only when it is later than the whole
 * second 1700000000.
 */
#include "services/isPreSale.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"

namespace shop {
namespace {

class PreSale : public ::testing::Test {
 protected:
  void SetUp() override { kit::Clock::setCurrent(clock_); }
  void TearDown() override { kit::Clock::setCurrent(nullptr); }

  // Half a second past a whole second, so the cases show the fraction of the current time is
  // dropped before comparing.
  std::shared_ptr<kit::ManualClock> clock_ = std::make_shared<kit::ManualClock>(1'700'000'000.5);
};

// A fractional date is compared with its fraction, so 1700000001.9 passes, and leading blanks are
// allowed. Absent, empty, non-numeric or negative text is not pre-sale.
TEST_F(PreSale, OnlyAReleaseDateAfterTheCurrentWholeSecond) {
  struct Case {
    std::optional<std::string> releaseDate;
    bool preSale;
  };
  const Case cases[] = {
      {"1700000001", true},  {"1700000000", false}, {"1699999999", false}, {"1700000001.9", true},
      {" 1700000001", true}, {std::nullopt, false}, {"", false},           {"soon", false},
      {"-5", false},         {"4102444800", true},  // 2100, past the 32-bit end
  };
  for (const auto& [releaseDate, preSale] : cases) {
    EXPECT_EQ(isPreSale(releaseDate), preSale) << releaseDate.value_or("(none)");
  }
}

// Moves the clock past the largest 32-bit second, so the comparison must not wrap: 2147483647 is
// now in the past.
TEST_F(PreSale, HoldsAfter2038) {
  clock_->setUnixTime(2'200'000'000.0);
  EXPECT_FALSE(isPreSale("2147483647"));
  EXPECT_TRUE(isPreSale("2200000001"));
}

}  // namespace
}  // namespace shop
