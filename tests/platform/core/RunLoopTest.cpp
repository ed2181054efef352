#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ManualClock.h"

namespace kit {
namespace {

class RunLoopTest : public ::testing::Test {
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

// Sockets and real-time timers move with the real world even while the manual clock stands still.
TEST_F(RunLoopTest, WatchedDescriptorsAndRealTimersRunWhileTheManualClockStandsStill) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  auto watch = loop.watch(pipe[0], true, false, [&](bool readable, bool, bool) {
    char byte = 0;
    if (readable && ::read(pipe[0], &byte, 1) == 1) events.push_back(std::string("read ") + byte);
  });
  loop.afterRealTime(0.02, [&] { events.push_back("real timer"); });
  loop.after(0.01, [&] { events.push_back("manual timer"); });
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(::write(pipe[1], "x", 1), 1);
  });

  EXPECT_TRUE(loop.runUntil([&] { return events.size() == 2; }, 5.0));
  writer.join();
  watch->cancel();
  ::close(pipe[0]);
  ::close(pipe[1]);

  EXPECT_EQ(events, (std::vector<std::string>{"real timer", "read x"}));
  EXPECT_DOUBLE_EQ(clock->monotonic(), 0.0);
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

TEST(RunLoopRealTest, APostFromAnotherThreadWakesTheWaitingLoop) {
  RunLoop loop;
  const auto start = std::chrono::steady_clock::now();
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    loop.post([&] { loop.stop(); });
  });
  loop.after(30.0, [] {});  // without the wake-up the loop would sleep towards this
  loop.run();
  poster.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace kit
