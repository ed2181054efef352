/*
 * Once loaded, sets the bar's fixed title and a back icon without text, and clears the right item.
 */
#include "app/MainViewController.h"

#include "platform/image/Image.h"

namespace shop {

void MainViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("标题");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_back"), "");
  setNavRightItemWith(nullptr);
}

}  // namespace shop
