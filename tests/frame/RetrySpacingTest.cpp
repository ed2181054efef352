/*
 * Tests RetrySpacing on a ManualClock, which the constructor installs as the current clock and the
 * destructor clears. waitBeforeTheNextTry moves the clock in half-second steps until mayTry allows
 * a try and returns the time waited. The first test follows the wait after each refusal, and the
 * second checks which refusals report a cause as new.
 */
#include "frame/RetrySpacing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ManualClock.h"

namespace shop {
namespace {

class RetrySpacingTest : public ::testing::Test {
 protected:
  RetrySpacingTest() { kit::Clock::setCurrent(clock); }
  ~RetrySpacingTest() override { kit::Clock::setCurrent(nullptr); }

  // How long the next try waits, to the half second.
  double waitBeforeTheNextTry() {
    double waited = 0;
    // The clock moves before each sum step, so the result is a multiple of 0.5 and is 0 when a try
    // is already allowed. If mayTry never turns true, the loop never ends.
    for (; !spacing.mayTry(); waited += 0.5) clock->advanceBy(0.5);
    return waited;
  }

  std::shared_ptr<kit::ManualClock> clock = std::make_shared<kit::ManualClock>();
  RetrySpacing spacing;
};

TEST_F(RetrySpacingTest, EachRefusalDoublesTheWaitUpToAMinuteAndATakeEndsIt) {
  EXPECT_TRUE(spacing.mayTry());
  std::vector<double> waits;
  for (int refusal = 0; refusal < 8; ++refusal) {
    spacing.refused("No space left on device");
    waits.push_back(waitBeforeTheNextTry());
  }
  // Eight refusals give 1, 2, 4, 8, 16 and 32 seconds; the next doubling, 64, is held at 60 both
  // times.
  EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60}));
  spacing.refused("No space left on device");
  // took() ends the waiting: mayTry is true at once, and the next refusal starts again from one
  // second.
  spacing.took();
  EXPECT_TRUE(spacing.mayTry());
  spacing.refused("No space left on device");
  EXPECT_EQ(waitBeforeTheNextTry(), 1);
}

TEST_F(RetrySpacingTest, EachCauseIsToldOnceUntilTheStoreTakesSomething) {
  // refused returns true only the first time a cause is seen. Another cause is new, and took()
  // forgets every cause told.
  EXPECT_TRUE(spacing.refused("No space left on device"));
  EXPECT_FALSE(spacing.refused("No space left on device"));
  EXPECT_TRUE(spacing.refused("Too many open files"));
  spacing.took();
  EXPECT_TRUE(spacing.refused("No space left on device"));
}

}  // namespace
}  // namespace shop
