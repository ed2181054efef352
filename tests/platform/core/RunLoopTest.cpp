#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <latch>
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

// The worker posts once the loop has run a task of its own, so the loop is waiting by then, or about to.
TEST_F(RunLoopTest, IdleWaitsForPendingWorkPostedFromAnotherThread) {
  auto work = std::make_shared<RunLoop::PendingWork>(loop.expectPost());
  std::latch looping(1);
  std::thread worker([&, work]() mutable {
    looping.wait();
    loop.post([&, work] { events.push_back("reply"); });
    work.reset();
  });
  work.reset();
  loop.post([&] { looping.count_down(); });
  EXPECT_TRUE(loop.runUntilIdle());
  worker.join();
  EXPECT_EQ(events, (std::vector<std::string>{"reply"}));
}

// Sockets and real-time timers move with the real world even while the manual clock stands still. The byte is
// written once the real timer has fired, so the loop waits for it on the descriptor.
TEST_F(RunLoopTest, WatchedDescriptorsAndRealTimersRunWhileTheManualClockStandsStill) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  auto watch = loop.watch(pipe[0], true, false, [&](bool readable, bool, bool) {
    char byte = 0;
    if (readable && ::read(pipe[0], &byte, 1) == 1) events.push_back(std::string("read ") + byte);
  });
  std::latch timerFired(1);
  loop.afterRealTime(0.02, [&] {
    events.push_back("real timer");
    timerFired.count_down();
  });
  loop.after(0.01, [&] { events.push_back("manual timer"); });
  std::thread writer([&] {
    timerFired.wait();
    EXPECT_EQ(::write(pipe[1], "x", 1), 1);
  });

  EXPECT_TRUE(loop.runUntil([&] { return events.size() == 2; }));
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

// The poster posts once the loop has run a task of its own, so the loop is waiting by then, or about to. The
// far timer only ends a hang.
TEST(RunLoopRealTest, APostFromAnotherThreadWakesTheWaitingLoop) {
  RunLoop loop;
  std::latch looping(1);
  bool stoppedByThePost = false;
  std::thread poster([&] {
    looping.wait();
    loop.post([&] {
      stoppedByThePost = true;
      loop.stop();
    });
  });
  loop.post([&] { looping.count_down(); });
  loop.after(RunLoop::kHangLimit, [&] { loop.stop(); });
  loop.run();
  poster.join();
  EXPECT_TRUE(stoppedByThePost);
}

}  // namespace
}  // namespace kit
