/*
 * Checks date_tools::getDaysToDate against a ManualClock that is installed as kit::Clock's current
 * clock for each test and removed afterwards. The time zone a test sets on it decides what counts
 * as a day.
 */
#include "services/DateTools.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ManualClock.h"

namespace shop {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

class DateTools : public ::testing::Test {
 protected:
  void SetUp() override { kit::Clock::setCurrent(clock_); }
  void TearDown() override { kit::Clock::setCurrent(nullptr); }

  std::shared_ptr<kit::ManualClock> clock_ = std::make_shared<kit::ManualClock>();
};

TEST_F(DateTools, CountsWholeDaysEitherWay) {
  const std::int64_t now = 1'700'000'000;
  // Partial days do not round up: 36 hours count as one day, and one second short of a day counts
  // as none.
  EXPECT_EQ(date_tools::getDaysToDate(now, now + 36 * kHour), 1);
  EXPECT_EQ(date_tools::getDaysToDate(now, now - kDay), -1);
  EXPECT_EQ(date_tools::getDaysToDate(now, now + kDay - 1), 0);
  EXPECT_EQ(date_tools::getDaysToDate(now, now + 400 * kDay), 400);
}

TEST_F(DateTools, ADayIsACalendarDayInTheDevicesTimeZone) {
  // 2024-03-09 12:00 in New York; the clocks go forward that night, so noon the next day is 23 hours later.
  const std::int64_t noonBeforeTheChange = 1'710'003'600;
  // Only 23 hours apart, yet in a zone where the clocks go forward that night the two noons are
  // one calendar day apart.
  const std::int64_t nextNoon = noonBeforeTheChange + 23 * kHour;

  clock_->setTimeZone("America/New_York");
  EXPECT_EQ(date_tools::getDaysToDate(noonBeforeTheChange, nextNoon), 1);
  EXPECT_EQ(date_tools::getDaysToDate(nextNoon, noonBeforeTheChange), -1);

  clock_->setTimeZone("Asia/Shanghai");
  // In a zone with no clock change between the two moments, the 23 hours fall short of a day and
  // count as zero.
  EXPECT_EQ(date_tools::getDaysToDate(noonBeforeTheChange, nextNoon), 0);
}

TEST_F(DateTools, DatesBeyondThirtyTwoBitSecondsCount) {
  // This value is past the largest signed 32-bit second count, so the day count must work with
  // 64-bit seconds.
  const std::int64_t year2100 = 4'102'444'800;
  EXPECT_EQ(date_tools::getDaysToDate(year2100, year2100 + 3 * kDay), 3);
}

}  // namespace
}  // namespace shop
