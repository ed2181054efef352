#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "services/AppDelegateState.h"

namespace shop {

// Delegate state held as plain values: what the services see before the delegate exists, and the test double.
class SimpleAppDelegateState : public AppDelegateState {
 public:
  std::optional<Object_User> userLogin() const override { return userLogin_; }
  std::int64_t countdown() const override { return countdown_; }

  void setUserLogin(std::optional<Object_User> user) { userLogin_ = std::move(user); }
  void setCountdown(std::int64_t seconds) { countdown_ = seconds; }

 private:
  std::optional<Object_User> userLogin_;
  std::int64_t countdown_ = 60;
};

}  // namespace shop
