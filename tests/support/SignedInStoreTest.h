#pragma once

#include <memory>

#include "frame/ICTabBarController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// The app launched with a stored sign-in; store screens are pushed onto a tab's stack as their openers do.
class SignedInStoreTest : public AppTest {
 protected:
  // Rows filled by the last assertions may still be fetching their covers; let them finish while the loop lives.
  void TearDown() override {
    settle();
    AppTest::TearDown();
  }

  void launchSignedIn() {
    signInStoredUser();
    launch();
  }

  std::shared_ptr<kit::NavigationController> stack(std::size_t tab) {
    return std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(tab));
  }

  // Pushes the screen onto the tab's stack and lets it load.
  template <class Screen>
  std::shared_ptr<Screen> show(std::size_t tab, std::shared_ptr<Screen> screen) {
    tabs()->selectViewControllerAtIndex(tab);
    stack(tab)->pushViewController(screen, true);
    settle();
    return screen;
  }
};

}  // namespace shop::testing
