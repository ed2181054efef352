#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "services/models/Object_User.h"

namespace shop {

// What the services read of the application delegate: the signed-in user and the seconds left of the
// SMS-code cool-down. The delegate installs itself here; until then a SimpleAppDelegateState stands in.
class AppDelegateState {
 public:
  virtual ~AppDelegateState() = default;

  virtual std::optional<Object_User> userLogin() const = 0;
  virtual std::int64_t countdown() const = 0;

  // The process's instance; never null.
  static std::shared_ptr<AppDelegateState> current();
  // Installs the instance; null puts back a fresh SimpleAppDelegateState.
  static void setCurrent(std::shared_ptr<AppDelegateState> state);
};

}  // namespace shop
