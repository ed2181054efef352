#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

namespace kit {

// The main thread's loop: posted tasks in FIFO order, always on a later turn, and timers in time order.
// post() may be called from any thread; everything else belongs to the loop's own thread.
class RunLoop {
 public:
  using Task = std::function<void()>;

  // Keeps the loop from counting as idle while work on another thread will post back to it.
  class PendingWork {
   public:
    PendingWork() = default;
    explicit PendingWork(std::shared_ptr<std::atomic<int>> count);
    PendingWork(PendingWork&& other) noexcept;
    PendingWork& operator=(PendingWork&& other) noexcept;
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    ~PendingWork();

   private:
    std::shared_ptr<std::atomic<int>> count_;
  };

  explicit RunLoop(std::shared_ptr<Clock> clock = Clock::current());
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // The process's main loop. Tests install a fresh one on a manual clock.
  static std::shared_ptr<RunLoop> main();
  static void setMain(std::shared_ptr<RunLoop> loop);

  const std::shared_ptr<Clock>& clock() const { return clock_; }

  void post(Task task);
  std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, Timer::Action action);
  std::shared_ptr<Timer> after(double delay, Task task);
  PendingWork expectPost();

  // Real mode: runs until stop(), waiting for posts and timers.
  void run();
  void stop();

  // Runs what is queued now (and whatever that posts) and the timers due now; never waits.
  std::size_t runPending();
  // Runs until nothing is queued and no pending work remains, waiting for posts from other threads
  // for at most wallLimit real seconds. Timers not yet due stay waiting. False when the limit ran out.
  bool runUntilIdle(double wallLimit = 10.0);
  // Runs until done() holds, waiting for posts; false when the limit ran out first.
  bool runUntil(const std::function<bool()>& done, double wallLimit = 10.0);
  // Manual clock only: moves time forward, firing each due timer at its own time, in time order.
  void advance(double seconds);

  bool isLoopThread() const { return std::this_thread::get_id() == owner_; }
  bool hasPendingWork() const { return pending_->load() > 0; }

 private:
  bool runOneTask();
  bool fireOneDueTimer(double now);
  double nextTimerTime() const;
  void waitForPost(std::chrono::steady_clock::time_point deadline);

  std::shared_ptr<Clock> clock_;
  std::thread::id owner_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Timer>> timers_;
  std::uint64_t timerSequence_ = 0;
  std::shared_ptr<std::atomic<int>> pending_;
  bool stopped_ = false;
};

}  // namespace kit
