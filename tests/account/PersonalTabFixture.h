#pragma once

#include <memory>
#include <string>

#include "account/TabFourViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// The app launched with a stored sign-in and the personal tab on show.
class PersonalTabTest : public AppTest {
 protected:
  // Avatars still loading finish while the loop lives.
  void TearDown() override {
    settle();
    AppTest::TearDown();
  }

  std::shared_ptr<TabFourViewController> openPersonalTab(const kit::Json& user = sampleUser()) {
    signInStoredUser(user);
    launch();
    tapTab(2);
    return personalTab();
  }

  std::shared_ptr<kit::NavigationController> personalStack() const {
    return std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(2));
  }
  std::shared_ptr<TabFourViewController> personalTab() const {
    return std::dynamic_pointer_cast<TabFourViewController>(personalStack()->viewControllers().front());
  }

  // Taps the menu entry (or any button) showing the text, then settles.
  bool tapText(const std::string& text) {
    const bool tapped = driver().tap(text);
    settle();
    return tapped;
  }
  // Opens the screen a menu entry shows, as T.
  template <class T>
  std::shared_ptr<T> openFromMenu(const std::string& title) {
    openPersonalTab();
    tapText(title);
    return topScreen<T>();
  }
};

}  // namespace shop::testing
