/*
 * Tests AppMain by running it with one argument until a termination queued after launch stops the
 * loop. It then checks the exit code 0, the recorded arguments, the tab bar root and the active
 * state.
 */
#include "app/AppMain.h"

#include <gtest/gtest.h>

#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTest.h"

namespace shop::testing {
namespace {

using Entry = AppTest;

TEST_F(Entry, RunsTheAppWithItsDelegateUntilItTerminates) {
  // Runs once the loop turns, after the launch that AppMain queues.
  loop->post([] { kit::RunLoop::main()->post([] { kit::Application::shared()->hub().terminate(); }); });
  char name[] = "shop";
  char* argv[] = {name, nullptr};
  // Returns only after the terminate queued above has run.
  EXPECT_EQ(AppMain(1, argv), 0);

  auto delegate = AppDelegate::shared();
  ASSERT_NE(delegate, nullptr);
  EXPECT_EQ(kit::Application::shared()->arguments(), std::vector<std::string>{"shop"});
  EXPECT_NE(std::dynamic_pointer_cast<ICTabBarController>(delegate->window()->rootViewController()), nullptr);
  EXPECT_EQ(kit::Application::shared()->state(), kit::Application::State::Active);
}

}  // namespace
}  // namespace shop::testing
