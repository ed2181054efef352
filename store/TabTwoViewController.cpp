/*
 * Builds the category tab's sample screen: viewDidLoad sets the title and a back arrow, the arrow
 * dismisses the modal presentation, and setLoadViewAction places two coloured views of one width
 * side by side, centred vertically.
 */
#include "store/TabTwoViewController.h"

#include "platform/image/Image.h"
#include "platform/ui/Pins.h"

namespace shop {

void TabTwoViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("分类");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightItemWith(nullptr);
}

void TabTwoViewController::setNavLeftAction() {
  dismissViewController(true);
}

void TabTwoViewController::setLoadViewAction() {
  const auto& container = view();
  container->setBackgroundColor(kit::Color::blue());
  auto first = std::make_shared<kit::View>();
  first->setIdentifier("viewFirst");
  first->setBackgroundColor(kit::Color::black());
  auto second = std::make_shared<kit::View>();
  second->setIdentifier("viewSecond");
  second->setBackgroundColor(kit::Color::lightGray());
  container->addSubview(first);
  container->addSubview(second);

  // Equal widths with the margin outside and between them: each ends half the margin from the centre.
  first->pins()
      .left(container->anchor(kit::Edge::Left), kMargin)
      .right(container->anchor(kit::Edge::CenterX), -kMargin / 2)
      .centerY(container->anchor(kit::Edge::CenterY))
      .height(kHeight);
  // Pinned on its right and by width only, so on a 320-wide view the first spans 10 to 155 and
  // this one 165 to 310, leaving the margin between them.
  second->pins()
      .right(container->anchor(kit::Edge::Right), -kMargin)
      .sameWidthAs(first)
      .centerY(container->anchor(kit::Edge::CenterY))
      .height(kHeight);
}

}  // namespace shop
