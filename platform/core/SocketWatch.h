#pragma once

#include <functional>

namespace kit {

class RunLoop;

// A descriptor the run loop waits on besides its posts and timers. Made by RunLoop::watch; used on the loop's
// thread only. The action runs on the loop when the descriptor is ready for what the watch asks.
class SocketWatch {
 public:
  using Action = std::function<void(bool readable, bool writable, bool failed)>;

  SocketWatch(int fd, bool read, bool write, Action action)
      : fd_(fd), read_(read), write_(write), action_(std::move(action)) {}

  void setInterest(bool read, bool write);
  void cancel();
  bool isValid() const { return valid_; }
  int fd() const { return fd_; }

 private:
  friend class RunLoop;

  int fd_;
  bool read_;
  bool write_;
  Action action_;
  bool valid_ = true;
};

}  // namespace kit
