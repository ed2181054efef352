/*
 * Tests that DateFormatter writes Unix seconds as text following its pattern, in the time zone of
 * the current clock. The fixture installs a ManualClock as the current clock before each test and
 * removes it afterwards.
 */
#include "platform/core/DateFormatter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"

namespace kit {
namespace {

class DateFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setCurrent(clock); }
  // Clearing the current clock keeps this clock from reaching later tests.
  void TearDown() override { Clock::setCurrent(nullptr); }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(0.0);
};

TEST_F(DateFormatterTest, WritesTheDayInTheDevicesTimeZone) {
  struct Case {
    const char* zone;
    std::int64_t seconds;
    const char* day;
  };
  // 2023-11-14 22:13:20 UTC.
  for (const auto& [zone, seconds, day] :
       {Case{"Asia/Shanghai", 1'700'000'000, "2023-11-15"}, Case{"UTC", 1'700'000'000, "2023-11-14"},
        Case{"America/New_York", 1'700'000'000, "2023-11-14"}, Case{"UTC", 0, "1970-01-01"},
        // Past the end of 32-bit seconds.
        Case{"UTC", 4'102'444'800, "2100-01-01"}, Case{"UTC", -86'400, "1969-12-31"}}) {
    clock->setTimeZone(zone);
    // The same instant gives the next day in Shanghai, eight hours ahead of UTC. Instants past
    // 32-bit seconds, or before 1970, still format.
    EXPECT_EQ(DateFormatter("yyyy-MM-dd").stringFromDate(seconds), day) << zone << " " << seconds;
  }
}

TEST_F(DateFormatterTest, FollowsThePattern) {
  clock->setTimeZone("UTC");
  EXPECT_EQ(DateFormatter("yyyy/MM/dd HH:mm").stringFromDate(1'700'000'000), "2023/11/14 22:13");
  // An empty pattern gives empty text.
  EXPECT_EQ(DateFormatter("").stringFromDate(1'700'000'000), "");
}

}  // namespace
}  // namespace kit
