#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <stop_token>

namespace shop::server {

// A gate that keeps replies back until the test lets them go. Copies share one gate.
class Hold {
 public:
  Hold();

  // Lets every waiting and later reply through.
  void release();
  bool released() const;

  // True once `count` requests are waiting at the gate (or have passed it). The time-out only ends a hang: a busy
  // machine may take long to send them.
  bool waitUntilHeld(std::size_t count = 1, std::chrono::milliseconds timeout = std::chrono::minutes(2)) const;

  // Server side: waits for release; false when the server stops first.
  bool wait(std::stop_token stop) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace shop::server
