#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/ManualClock.h"

namespace kit {
namespace {

class RunLoopTest : public testing::Test {
 protected:
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  RunLoop loop{clock};
  std::vector<std::string> events;
};

TEST_F(RunLoopTest, PostedTasksRunInOrderOnALaterTurn) {
  loop.post([&] {
    events.push_back("a");
    loop.post([&] { events.push_back("c"); });
  });
  loop.post([&] { events.push_back("b"); });
  EXPECT_TRUE(events.empty());
  loop.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, AdvanceFiresTimersInTimeOrderAtTheirOwnTime) {
  std::vector<double> firedAt;
  loop.after(2.0, [&] { events.push_back("two"), firedAt.push_back(clock->monotonic()); });
  auto tick = loop.scheduleTimer(1.0, true, [&](Timer& timer) {
    events.push_back("tick");
    firedAt.push_back(clock->monotonic());
    if (firedAt.size() == 4) timer.invalidate();
  });
  loop.advance(10.0);
  EXPECT_EQ(events, (std::vector<std::string>{"tick", "two", "tick", "tick"}));
  EXPECT_EQ(firedAt, (std::vector<double>{1.0, 2.0, 2.0, 3.0}));
  EXPECT_FALSE(tick->isValid());
  EXPECT_DOUBLE_EQ(clock->monotonic(), 10.0);
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFires) {
  auto timer = loop.after(1.0, [&] { events.push_back("fired"); });
  timer->invalidate();
  loop.advance(5.0);
  EXPECT_TRUE(events.empty());
}

TEST_F(RunLoopTest, IdleWaitsForPendingWorkPostedFromAnotherThread) {
  auto work = std::make_shared<RunLoop::PendingWork>(loop.expectPost());
  std::thread worker([&, work]() mutable {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    loop.post([&, work] { events.push_back("reply"); });
    work.reset();
  });
  work.reset();
  EXPECT_TRUE(loop.runUntilIdle(5.0));
  worker.join();
  EXPECT_EQ(events, (std::vector<std::string>{"reply"}));
}

TEST(RunLoopRealTest, RunReturnsAfterStop) {
  RunLoop loop;
  int fired = 0;
  loop.after(0.01, [&] {
    ++fired;
    loop.stop();
  });
  loop.run();
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace kit
