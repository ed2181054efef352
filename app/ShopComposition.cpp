/*
 * Fills the frame's AppComposition with this app's screens as lambdas, which the frame calls later
 * without depending on these classes. makeAppDelegate hands that composition to a new delegate.
 */
#include "app/ShopComposition.h"

#include <utility>

#include "account/NavRootViewController.h"
#include "app/ViewController.h"
#include "frame/AppDelegate.h"
#include "store/GoodsDetailInterfaceFiles.h"
#include "store/HomePageViewCell.h"

namespace shop {

AppComposition shopComposition() {
  return {
      .registerInterfaceFiles =
          [] {
            HomePageViewCell::registerInterfaceFile();
            registerGoodsDetailInterfaceFiles();
          },
      .makeLaunchRoot = [] { return std::make_shared<ViewController>(); },
      .makeSignIn = [](int viewFather,
                       AppComposition::SignInSuccess onSuccess) -> std::shared_ptr<kit::ViewController> {
        // The sign-in screen receives viewFather as given and takes ownership of the moved success
        // callback.
        return std::make_shared<NavRootViewController>(viewFather, std::move(onSuccess));
      },
  };
}

std::shared_ptr<AppDelegate> makeAppDelegate() {
  return std::make_shared<AppDelegate>(shopComposition());
}

}  // namespace shop
