#include "services/AppDelegateState.h"

#include <mutex>

#include "services/SimpleAppDelegateState.h"

namespace shop {

namespace {
std::mutex stateMutex;
std::shared_ptr<AppDelegateState>& installed() {
  static std::shared_ptr<AppDelegateState> state = std::make_shared<SimpleAppDelegateState>();
  return state;
}
}  // namespace

std::shared_ptr<AppDelegateState> AppDelegateState::current() {
  std::lock_guard lock(stateMutex);
  return installed();
}

void AppDelegateState::setCurrent(std::shared_ptr<AppDelegateState> state) {
  std::lock_guard lock(stateMutex);
  installed() = state ? std::move(state) : std::make_shared<SimpleAppDelegateState>();
}

}  // namespace shop
