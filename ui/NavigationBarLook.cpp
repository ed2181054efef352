/*
 * Gives the navigation bar of the screen's stack one of two looks. Both return at once when the
 * screen has no navigation controller. The bar belongs to the stack, so a look stays until some
 * screen sets another.
 */
#include "ui/NavigationBarLook.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "ui/ICImageHelper.h"

namespace shop {

void NavigationBarLook::makeTransparent(kit::ViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) return;
  auto& bar = navigation->navigationBar();
  // The see-through look uses clear images for both background and shadow. The opaque look below
  // sets no shadow image at all.
  bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
  bar.setShadowImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
  bar.setTranslucent(true);
}

void NavigationBarLook::makeOpaqueTheme(kit::ViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation) return;
  auto& bar = navigation->navigationBar();
  bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::rgb(60, 102, 183)));
  bar.setShadowImage(nullptr);
  bar.setTranslucent(false);
}

}  // namespace shop
