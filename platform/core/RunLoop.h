#pragma once

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SocketWatch.h"
#include "platform/core/Timer.h"

namespace kit {

// The main thread's loop: posted tasks in FIFO order, always on a later turn, timers in time order, and the
// descriptors it watches (the HTTP client's sockets). It sleeps in poll() on those descriptors and an eventfd
// that post() from another thread writes, so work on the loop's own thread costs no thread wake-up.
// post() may be called from any thread; everything else belongs to the loop's own thread.
//
// Timers run on the loop's clock, which a test may make manual; real-time timers (network time-outs, libcurl's
// own) and sockets always move with the real world, and are waited on even while a manual clock stands still.
class RunLoop {
 public:
  using Task = std::function<void()>;

  // Keeps the loop from counting as idle while work (on another thread, or on a socket) will post back to it.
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
  ~RunLoop();

  // The process's main loop. Tests install a fresh one on a manual clock.
  static std::shared_ptr<RunLoop> main();
  static void setMain(std::shared_ptr<RunLoop> loop);

  const std::shared_ptr<Clock>& clock() const { return clock_; }

  void post(Task task);
  std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, Timer::Action action);
  std::shared_ptr<Timer> after(double delay, Task task);
  // A one-shot timer on real (steady) time, whatever the loop's clock.
  std::shared_ptr<Timer> afterRealTime(double delay, Task task);
  // Watches a descriptor until the watch is cancelled; the caller closes the descriptor after cancelling.
  std::shared_ptr<SocketWatch> watch(int fd, bool read, bool write, SocketWatch::Action action);
  PendingWork expectPost();

  // Real mode: runs until stop(), waiting for posts, sockets and timers.
  void run();
  void stop();

  // Runs what is queued now (and whatever that posts), the sockets ready now and the timers due now; never waits.
  std::size_t runPending();
  // The wall limit the waits below take unless told otherwise: it only ends a hang, so it leaves a busy machine
  // minutes. What is waited for usually ends sooner by itself: a transfer fails at its own time-out.
  static constexpr double kHangLimit = 120.0;

  // Runs until nothing is queued and no pending work remains, waiting for posts and sockets for at most
  // wallLimit real seconds. Timers on the loop's clock not yet due stay waiting. False when the limit ran out.
  bool runUntilIdle(double wallLimit = kHangLimit);
  // Runs until done() holds, waiting for posts and sockets; false when the limit ran out first.
  bool runUntil(const std::function<bool()>& done, double wallLimit = kHangLimit);
  // Manual clock only: moves time forward, firing each due timer at its own time, in time order.
  void advance(double seconds);

  bool isLoopThread() const { return std::this_thread::get_id() == owner_.load(); }
  bool hasPendingWork() const { return pending_->load() > 0; }

 private:
  using TimerQueue = std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Timer>>;

  bool runOneTask();
  bool fireOneDueTimer(TimerQueue& queue, double now);
  double nextTimerTime(const TimerQueue& queue) const;
  bool hasTasks() const;
  // Seconds until the loop has something to do by itself (a timer), at most cap.
  double secondsToNextTimer(double cap) const;
  // Waits at most `seconds` for a post, a ready socket or stop(), and runs the ready sockets' actions.
  void waitForEvents(double seconds);
  void wake();

  std::shared_ptr<Clock> clock_;
  std::atomic<std::thread::id> owner_;  // the thread that runs the loop; at first the one that made it
  int wakeFd_ = -1;
  mutable std::mutex mutex_;
  std::deque<Task> tasks_;
  TimerQueue timers_;
  TimerQueue realTimers_;
  std::uint64_t timerSequence_ = 0;
  std::vector<std::shared_ptr<SocketWatch>> watches_;
  std::vector<pollfd> polled_;
  std::shared_ptr<std::atomic<int>> pending_;
  std::atomic<bool> stopped_ = false;
};

}  // namespace kit
