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
  using SignInSuccess = std::function<void(int viewFather)>;

  // Registers the interface files that screens load by name, before the first screen is made.
  std::function<void()> registerInterfaceFiles;
  // The window's first root, the launch router.
  std::function<std::shared_ptr<kit::ViewController>()> makeLaunchRoot;
  // The sign-in screen the gate presents (in a stack of its own), handing viewFather back to onSuccess.
  std::function<std::shared_ptr<kit::ViewController>(int viewFather, SignInSuccess onSuccess)> makeSignIn;
};

}  // namespace shop
