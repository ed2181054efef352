#include "app/ViewController.h"

#include "account/MyMessageViewController.h"
#include "account/TabFourViewController.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "services/ICCookiesHelper.h"
#include "services/ICSessionHelper.h"
#include "store/TabOneViewController.h"
#include "store/TabThreeViewController.h"

namespace shop {

void ViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  goForwardToTabBar();
  loginSystemByLocal();
}

void ViewController::goForwardToTabBar() {
  auto tabs = std::make_shared<ICTabBarController>();
  tabs->setViewControllers({kit::NavigationController::withRoot(std::make_shared<TabOneViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<TabThreeViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<TabFourViewController>()),
                            kit::NavigationController::withRoot(std::make_shared<MyMessageViewController>())});
  AppDelegate::shared()->window()->setRootViewController(std::move(tabs));
}

void ViewController::loginSystemByLocal() {
  if (!ICSessionHelper::userIsLoginSelf()) return;
  const auto stored = ICSessionHelper::userGetinfo();
  auto user = stored ? Object_User::fromJson(*stored) : std::nullopt;
  if (!user || !user->account_id) return;
  // Signed in here but without the session's cookies, the server would not know the user: sign out here too.
  if (!ICCookiesHelper::setCookies()) {
    ICSessionHelper::userClearData();
    return;
  }
  AppDelegate::shared()->setUserLogin(std::move(user));
  goForwardToTabBar();
}

}  // namespace shop
