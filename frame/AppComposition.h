#pragma once

#include <functional>
#include <memory>

namespace kit {
class ViewController;
}

namespace shop {

// What the frame shows but cannot name: the screens stand above it, so the app hands them down when it makes the
// application delegate.
struct AppComposition {
  // Where the sign-in screen was opened from (its viewFather), handed back on success. They live here rather than
  // on the sign-in screen so the tab frame, which must not include the screens, and the product page share them.
  static constexpr int kSignInFromCartTab = 0;
  static constexpr int kSignInFromPersonalTab = 1;
  static constexpr int kSignInFromGoodsDetail = 3;

  using SignInSuccess = std::function<void(int viewFather)>;

  // Registers the interface files that screens load by name, before the first screen is made.
  std::function<void()> registerInterfaceFiles;
  // The window's first root, the launch router.
  std::function<std::shared_ptr<kit::ViewController>()> makeLaunchRoot;
  // The sign-in screen the gate presents (in a stack of its own), handing viewFather back to onSuccess.
  std::function<std::shared_ptr<kit::ViewController>(int viewFather, SignInSuccess onSuccess)> makeSignIn;
};

}  // namespace shop
