/*
 * Checks the process-wide AppDelegateState slot. With nothing installed, current() still returns a
 * default with no signed-in user and a countdown of 60. An installed SimpleAppDelegateState is
 * what current() returns until the slot is reset to null.
 */
#include <gtest/gtest.h>

#include "services/AppDelegateState.h"
#include "services/SimpleAppDelegateState.h"

namespace shop {
namespace {

TEST(AppDelegateState, BeforeTheDelegateNoOneIsSignedInAndNoCooldownRuns) {
  AppDelegateState::setCurrent(nullptr);
  EXPECT_EQ(AppDelegateState::current()->userLogin(), std::nullopt);
  EXPECT_EQ(AppDelegateState::current()->countdown(), 60);
}

TEST(AppDelegateState, InstalledStateIsWhatTheServicesRead) {
  auto state = std::make_shared<SimpleAppDelegateState>();
  state->setUserLogin(Object_User{.token = "t"});
  state->setCountdown(12);
  AppDelegateState::setCurrent(state);
  EXPECT_EQ(AppDelegateState::current()->userLogin()->token, "t");
  EXPECT_EQ(AppDelegateState::current()->countdown(), 12);
  // Resetting to null restores the default, so the installed state does not leak into other tests.
  AppDelegateState::setCurrent(nullptr);
  EXPECT_EQ(AppDelegateState::current()->countdown(), 60);
}

}  // namespace
}  // namespace shop
