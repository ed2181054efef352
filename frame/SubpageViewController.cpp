/*
 * Fills in the base screen's bar for a pushed screen: the stored title, a back icon whose left
 * action pops the stack, and no right item. The other helpers act only inside a navigation
 * controller or an ICTabBarController.
 */
#include "frame/SubpageViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/image/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace shop {

void SubpageViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString(navTitle_);
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  // Replaces the base's default right button with none.
  setNavRightItemWith(nullptr);
}

void SubpageViewController::setNavLeftAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SubpageViewController::makeBarOpaque() {
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(false);
}

void SubpageViewController::hideTabBar() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

}  // namespace shop
