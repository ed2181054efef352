/*
 * Holds the process-wide AppDelegateState in a kit::ProcessWide slot with SimpleAppDelegateState
 * as its fallback; current and setCurrent only forward to it.
 */
#include "services/AppDelegateState.h"

#include "platform/core/ProcessWide.h"
#include "services/SimpleAppDelegateState.h"

namespace shop {

namespace {
using Installed = kit::ProcessWide<AppDelegateState, SimpleAppDelegateState>;
}  // namespace

std::shared_ptr<AppDelegateState> AppDelegateState::current() {
  return Installed::get();
}

void AppDelegateState::setCurrent(std::shared_ptr<AppDelegateState> state) {
  Installed::set(std::move(state));
}

}  // namespace shop
