/*
 * Makes a two-column product grid sized from the screen width. Each item is (width - 15) / 2 wide,
 * so two items, 5-point side insets and a 5-point gap fill the row: 320 gives 152.5 by 110. It
 * registers HomePageViewCell by nib name and adds a refresh header and footer with no target set.
 */
#include "store/ProductGrid.h"

#include "platform/ui/Screen.h"
#include "store/HomePageViewCell.h"

namespace shop {

std::shared_ptr<kit::CollectionView> ProductGrid::make(const kit::Rect& frame, double topInset) {
  const double width = kit::Screen::main().bounds().width();
  auto layout = std::make_shared<kit::FlowLayout>();
  layout->setSectionInset({.top = topInset, .left = 5, .bottom = 0, .right = 5});
  layout->setItemSize({(width - 15) * 0.5, width * 0.34375});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(5);

  auto grid = std::make_shared<kit::CollectionView>(frame, std::move(layout));
  grid->setIdentifier("collectionMenu");
  grid->setBackgroundColor(kit::Color::clear());
  grid->registerNib(HomePageViewCell::kNibName, HomePageViewCell::kNibName);
  grid->setRefreshHeader(std::make_shared<kit::RefreshHeader>());
  grid->setRefreshFooter(std::make_shared<kit::RefreshFooter>());
  return grid;
}

}  // namespace shop
