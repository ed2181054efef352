#include "platform/core/RunLoop.h"

#include <algorithm>
#include <limits>

#include "platform/core/ManualClock.h"
#include "platform/core/ProcessWide.h"

namespace kit {

namespace {
using MainLoop = ProcessWide<RunLoop, RunLoop>;
constexpr double kShortestRepeat = 0.0001;

std::chrono::steady_clock::time_point wallDeadline(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits in short slices so a deadline is noticed even when nothing is posted.
std::chrono::steady_clock::time_point nextSlice(std::chrono::steady_clock::time_point deadline) {
  return std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
}
}  // namespace

RunLoop::PendingWork::PendingWork(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) {
  if (count_) count_->fetch_add(1);
}

RunLoop::PendingWork::PendingWork(PendingWork&& other) noexcept : count_(std::move(other.count_)) {}

RunLoop::PendingWork& RunLoop::PendingWork::operator=(PendingWork&& other) noexcept {
  if (this != &other) {
    if (count_) count_->fetch_sub(1);
    count_ = std::move(other.count_);
  }
  return *this;
}

RunLoop::PendingWork::~PendingWork() {
  if (count_) count_->fetch_sub(1);
}

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), owner_(std::this_thread::get_id()), pending_(std::make_shared<std::atomic<int>>(0)) {}

std::shared_ptr<RunLoop> RunLoop::main() {
  return MainLoop::get();
}

void RunLoop::setMain(std::shared_ptr<RunLoop> loop) {
  MainLoop::set(std::move(loop));
}

void RunLoop::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, Timer::Action action) {
  auto timer = std::make_shared<Timer>(std::max(interval, 0.0), repeats, std::move(action));
  timer->fireTime_ = clock_->monotonic() + timer->interval_;
  {
    std::lock_guard lock(mutex_);
    timers_.emplace(std::make_pair(timer->fireTime_, timerSequence_++), timer);
  }
  wake_.notify_all();
  return timer;
}

std::shared_ptr<Timer> RunLoop::after(double delay, Task task) {
  return scheduleTimer(delay, false, [task = std::move(task)](Timer&) { task(); });
}

RunLoop::PendingWork RunLoop::expectPost() {
  return PendingWork(pending_);
}

bool RunLoop::runOneTask() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  if (task) task();
  return true;
}

bool RunLoop::fireOneDueTimer(double now) {
  std::shared_ptr<Timer> timer;
  {
    std::lock_guard lock(mutex_);
    while (!timers_.empty() && !timers_.begin()->second->valid_) timers_.erase(timers_.begin());
    if (timers_.empty() || timers_.begin()->first.first > now) return false;
    timer = timers_.begin()->second;
    timers_.erase(timers_.begin());
    if (timer->repeats_) {
      timer->fireTime_ += std::max(timer->interval_, kShortestRepeat);
      timers_.emplace(std::make_pair(timer->fireTime_, timerSequence_++), timer);
    }
  }
  auto action = timer->action_;  // the action may invalidate its own timer
  if (!timer->repeats_) timer->invalidate();
  if (action) action(*timer);
  return true;
}

double RunLoop::nextTimerTime() const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, timer] : timers_) {
    if (timer->valid_) return key.first;
  }
  return std::numeric_limits<double>::infinity();
}

std::size_t RunLoop::runPending() {
  std::size_t ran = 0;
  for (;;) {
    bool progressed = false;
    while (runOneTask()) {
      ++ran;
      progressed = true;
    }
    if (fireOneDueTimer(clock_->monotonic())) {
      ++ran;
      progressed = true;
    }
    if (!progressed) return ran;
  }
}

void RunLoop::waitForPost(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  wake_.wait_until(lock, deadline, [&] { return !tasks_.empty() || stopped_; });
}

bool RunLoop::runUntilIdle(double wallLimit) {
  const auto deadline = wallDeadline(wallLimit);
  for (;;) {
    runPending();
    if (pending_->load() == 0) {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return true;
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    waitForPost(nextSlice(deadline));
  }
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallLimit) {
  const auto deadline = wallDeadline(wallLimit);
  for (;;) {
    runPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    waitForPost(nextSlice(deadline));
  }
}

void RunLoop::advance(double seconds) {
  auto manual = std::dynamic_pointer_cast<ManualClock>(clock_);
  if (!manual) return;
  const double target = manual->monotonic() + std::max(seconds, 0.0);
  runPending();
  for (;;) {
    const double next = nextTimerTime();
    if (next > target) break;
    manual->advanceBy(next - manual->monotonic());
    runPending();
  }
  manual->advanceBy(target - manual->monotonic());
  runPending();
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }
  for (;;) {
    runPending();
    std::unique_lock lock(mutex_);
    if (stopped_) return;
    if (!tasks_.empty()) continue;
    lock.unlock();
    const double next = nextTimerTime();
    lock.lock();
    if (!tasks_.empty() || stopped_) continue;
    const double cap = clock_->isManual() ? 0.05 : 1.0;  // a manual clock never makes a timer due by itself
    const double wait = std::clamp(next - clock_->monotonic(), 0.0, cap);
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
    wake_.wait_until(lock, until, [&] { return !tasks_.empty() || stopped_; });
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

}  // namespace kit
