/*
 * A loop that runs posted tasks, timers and socket watches. Any thread can queue tasks and timers
 * under the mutex and wake the loop through an eventfd, which poll watches at index 0 beside every
 * socket. Timers sit in queues ordered by fire time and then a sequence number: one follows the
 * loop's clock and one follows the steady clock. runPending does the work that is due now. run,
 * runUntil, runUntilIdle and advance repeat it, waiting between rounds. PendingWork counts posts
 * still expected, so runUntilIdle knows when nothing more will come.
 */
#include "platform/core/RunLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/core/ManualClock.h"
#include "platform/core/ProcessWide.h"

namespace kit {

namespace {
using MainLoop = ProcessWide<RunLoop, RunLoop>;
constexpr double kShortestRepeat = 0.0001;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A manual clock never makes a timer due by itself, and pending work may end without a post: look again this often.
constexpr double kLongestManualWait = 0.05;
constexpr double kLongestSettleWait = 0.02;
constexpr double kLongestWait = 1.0;

// Steady-clock seconds, unaffected by a manual clock or by changes to the wall clock.
double realNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Each live object adds one to the count. A moved-from object holds no counter, so only one of the
// pair subtracts.
RunLoop::PendingWork::PendingWork(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) {
  if (count_) count_->fetch_add(1);
}

RunLoop::PendingWork::PendingWork(PendingWork&& other) noexcept : count_(std::move(other.count_)) {}

// The object's own count is given back before it takes the other's.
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

// The eventfd is non-blocking, so draining it never stalls. The constructing thread counts as the
// loop's thread until runPending claims the loop.
RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)),
      owner_(std::this_thread::get_id()),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      pending_(std::make_shared<std::atomic<int>>(0)) {}

RunLoop::~RunLoop() {
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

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
  if (!isLoopThread()) wake();  // the loop's own thread is awake: it looks at its queue before it sleeps
}

void RunLoop::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

// A negative interval counts as 0 and fires on the next pass. The sequence number fires timers
// with equal times in the order they were scheduled. The wake lets a sleeping poll work out its
// wait again.
std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, Timer::Action action) {
  auto timer = std::make_shared<Timer>(std::max(interval, 0.0), repeats, std::move(action));
  timer->fireTime_ = clock_->monotonic() + timer->interval_;
  {
    std::lock_guard lock(mutex_);
    timers_.emplace(std::make_pair(timer->fireTime_, timerSequence_++), timer);
  }
  if (!isLoopThread()) wake();
  return timer;
}

std::shared_ptr<Timer> RunLoop::after(double delay, Task task) {
  return scheduleTimer(delay, false, [task = std::move(task)](Timer&) { task(); });
}

// Timed on the steady clock in a queue of its own, so it fires even while a manual clock stands
// still.
std::shared_ptr<Timer> RunLoop::afterRealTime(double delay, Task task) {
  auto timer = std::make_shared<Timer>(std::max(delay, 0.0), false, [task = std::move(task)](Timer&) { task(); });
  timer->realTime_ = true;
  timer->fireTime_ = realNow() + timer->interval_;
  {
    std::lock_guard lock(mutex_);
    realTimers_.emplace(std::make_pair(timer->fireTime_, timerSequence_++), timer);
  }
  if (!isLoopThread()) wake();
  return timer;
}

// The watch joins the poll from the next waitForEvents onward.
std::shared_ptr<SocketWatch> RunLoop::watch(int fd, bool read, bool write, SocketWatch::Action action) {
  auto watch = std::make_shared<SocketWatch>(fd, read, write, std::move(action));
  watches_.push_back(watch);
  return watch;
}

RunLoop::PendingWork RunLoop::expectPost() {
  return PendingWork(pending_);
}

bool RunLoop::runOneTask() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    // The task is moved out and run after unlocking, so it may post further tasks.
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  if (task) task();
  return true;
}

bool RunLoop::hasTasks() const {
  std::lock_guard lock(mutex_);
  return !tasks_.empty();
}

bool RunLoop::fireOneDueTimer(TimerQueue& queue, double now) {
  std::shared_ptr<Timer> timer;
  {
    std::lock_guard lock(mutex_);
    while (!queue.empty() && !queue.begin()->second->valid_) queue.erase(queue.begin());
    if (queue.empty() || queue.begin()->first.first > now) return false;
    timer = queue.begin()->second;
    queue.erase(queue.begin());
    if (timer->repeats_) {
      // A repeat is set from its last fire time, not from now, which keeps its rhythm. A zero
      // interval still moves forward: a timer fired at 5.0 is queued again for 5.0001.
      timer->fireTime_ += std::max(timer->interval_, kShortestRepeat);
      queue.emplace(std::make_pair(timer->fireTime_, timerSequence_++), timer);
    }
  }
  auto action = timer->action_;  // the action may invalidate its own timer
  // A one-shot timer is already invalid when its action runs.
  if (!timer->repeats_) timer->invalidate();
  if (action) action(*timer);
  return true;
}

double RunLoop::nextTimerTime(const TimerQueue& queue) const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, timer] : queue) {
    // The queue is ordered, so the first valid timer is the earliest; with none left the answer is
    // infinity.
    if (timer->valid_) return key.first;
  }
  return kInfinity;
}

double RunLoop::secondsToNextTimer(double cap) const {
  double wait = std::min(cap, nextTimerTime(realTimers_) - realNow());
  if (clock_->isManual()) {
    // Time on a manual clock moves only when a test moves it, so the wait ignores the loop-clock
    // timers and is at most 0.05 s.
    wait = std::min(wait, kLongestManualWait);
  } else {
    wait = std::min(wait, nextTimerTime(timers_) - clock_->monotonic());
  }
  return std::max(wait, 0.0);
}

void RunLoop::waitForEvents(double seconds) {
  std::erase_if(watches_, [](const auto& watch) { return !watch->valid_; });
  auto watched = watches_;  // actions may add or cancel watches
  // Entry 0 is the eventfd and watch i sits at entry i + 1.
  polled_.assign(1, pollfd{wakeFd_, POLLIN, 0});
  for (const auto& watch : watched) {
    const short events = static_cast<short>((watch->read_ ? POLLIN : 0) | (watch->write_ ? POLLOUT : 0));
    polled_.push_back(pollfd{watch->fd_, events, 0});
  }
  // The wait is rounded up to whole milliseconds and kept at most 1 s: 0.0003 s gives 1 ms, not a
  // zero-timeout spin.
  const int milliseconds = seconds <= 0 ? 0 : static_cast<int>(std::ceil(std::min(seconds, kLongestWait) * 1000));
  // A timeout or a failed poll runs no action.
  if (::poll(polled_.data(), polled_.size(), milliseconds) <= 0) return;
  if (polled_[0].revents != 0) {
    std::uint64_t count = 0;
    // Reading resets the eventfd's counter, so the next poll does not wake at once.
    [[maybe_unused]] const auto drained = ::read(wakeFd_, &count, sizeof count);
  }
  for (std::size_t index = 0; index < watched.size(); ++index) {
    const short ready = polled_[index + 1].revents;
    auto& watch = *watched[index];
    if (ready == 0 || !watch.valid_) continue;
    auto action = watch.action_;  // the action may cancel its own watch
    // A hang-up counts as readable, so a closed peer shows up through a read; POLLERR and POLLNVAL
    // count as an error.
    if (action) action((ready & (POLLIN | POLLHUP)) != 0, (ready & POLLOUT) != 0, (ready & (POLLERR | POLLNVAL)) != 0);
  }
}

// Claims the calling thread. Each pass drains the tasks, polls the watches without waiting and
// fires at most one due timer, real-time first, so tasks a timer posts run before the next timer.
// It stops after a pass that did nothing and returns the number of tasks and timers it ran; watch
// actions are not counted.
std::size_t RunLoop::runPending() {
  owner_.store(std::this_thread::get_id());
  std::size_t ran = 0;
  for (;;) {
    bool progressed = false;
    while (runOneTask()) {
      ++ran;
      progressed = true;
    }
    if (!watches_.empty()) waitForEvents(0);
    if (fireOneDueTimer(realTimers_, realNow()) || fireOneDueTimer(timers_, clock_->monotonic())) {
      ++ran;
      progressed = true;
    }
    if (!progressed && !hasTasks()) return ran;
  }
}

bool RunLoop::runUntilIdle(double wallLimit) {
  // Idle means no expected post is outstanding and the queue is empty.
  return runUntil([&] { return pending_->load() == 0 && !hasTasks(); }, wallLimit);
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallLimit) {
  // wallLimit is in real seconds. Each round sleeps at most 0.02 s so done is checked often, and
  // false is returned once the deadline passes.
  const double deadline = realNow() + wallLimit;
  for (;;) {
    runPending();
    if (done()) return true;
    const double left = deadline - realNow();
    if (left <= 0) return false;
    waitForEvents(secondsToNextTimer(std::min(left, kLongestSettleWait)));
  }
}

// Only a ManualClock is moved. It steps to each due timer's time in turn, so every action sees its
// own time: from 10 with timers at 12 and 14, advance(5) runs them at 12 and 14 and ends at 15.
void RunLoop::advance(double seconds) {
  auto manual = std::dynamic_pointer_cast<ManualClock>(clock_);
  if (!manual) return;
  const double target = manual->monotonic() + std::max(seconds, 0.0);
  runPending();
  for (;;) {
    const double next = nextTimerTime(timers_);
    if (next > target) break;
    manual->advanceBy(next - manual->monotonic());
    runPending();
  }
  manual->advanceBy(target - manual->monotonic());
  runPending();
}

void RunLoop::run() {
  // stop sets the flag and wakes the poll, so a stop from another thread ends run after the
  // current runPending.
  stopped_ = false;
  for (;;) {
    runPending();
    if (stopped_) return;
    if (hasTasks()) continue;
    waitForEvents(secondsToNextTimer(kLongestWait));
  }
}

void RunLoop::stop() {
  stopped_ = true;
  wake();
}

}  // namespace kit
