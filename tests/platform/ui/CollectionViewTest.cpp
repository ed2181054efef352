/*
 * Tests FlowLayout's placement arithmetic, then CollectionView with a data source and delegate in
 * one Grid object. Cells are built from a registered interface file through Nib and counted by
 * Tile, so tests can see whether cells were reused or newly built. Layout cases use the home
 * grid's numbers at width 320: an inset of 12 at the top and 5 at each side, and tiles of 152.5 by
 * 110 spaced 5 apart. Scrolling, reloading and tapping are checked against the visible cells,
 * their frames and the selection reported to the delegate.
 */
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ManualLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TouchDispatch.h"

namespace kit {
namespace {

// A tile from an interface file; counts its awakenings, so a test sees how many were built.
class Tile : public CollectionViewCell {
 public:
  Tile() : CollectionViewCell({0, 0, 100, 100}) { addSubview(price); }
  void awakeFromNib() override { ++built; }
  std::shared_ptr<Label> price = std::make_shared<Label>(Rect{0, 80, 100, 20});
  // A static count that SetUp resets before each test.
  static inline int built = 0;
};

class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int collectionView_numberOfItemsInSection(CollectionView&, int) override { return count; }
  std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView& grid,
                                                                            const IndexPath& path) override {
    auto tile = grid.dequeueReusableCell<Tile>("HomePageViewCell");
    tile->price->setText(std::to_string(path.item()));
    return tile;
  }
  Size collectionView_layout_sizeForItemAtIndexPath(CollectionView& grid, FlowLayout& layout,
                                                    const IndexPath& path) override {
    // Items in tall keep the layout's width but are 200 high; all others use the delegate's
    // default size.
    return tall.contains(path.item())
               ? Size{layout.itemSize().width, 200}
               : CollectionViewDelegate::collectionView_layout_sizeForItemAtIndexPath(grid, layout, path);
  }
  void collectionView_didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    selected.push_back(path);
  }

  int count = 20;
  std::set<int> tall;
  std::vector<IndexPath> selected;
};

// The home grid's layout at a width of 320: two columns of 152.5 x 110 tiles 5 apart, 12 below the top.
std::shared_ptr<FlowLayout> homeLayout() {
  auto layout = std::make_shared<FlowLayout>();
  layout->setSectionInset({12, 5, 0, 5});
  // (320 - 15) * 0.5 is 152.5 wide, and 320 * 0.34375 is 110 high.
  layout->setItemSize({(320 - 15) * 0.5, 320 * 0.34375});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(5);
  return layout;
}

std::vector<Size> sized(std::size_t count, Size size) {
  return std::vector<Size>(count, size);
}

TEST(FlowLayout, FillsLinesLeftToRightAndCentresALoneItem) {
  // Lines start at 12, 127 (12 + 110 + 5) and 242. The lone fifth item is centred at (320 - 152.5)
  // / 2 = 83.75, and the content is 242 + 110 = 352 high.
  const auto frames = homeLayout()->layout(320, {sized(5, {152.5, 110})});
  EXPECT_EQ(frames.items[0], (std::vector<Rect>{{5, 12, 152.5, 110},
                                                {162.5, 12, 152.5, 110},
                                                {5, 127, 152.5, 110},
                                                {162.5, 127, 152.5, 110},
                                                {83.75, 242, 152.5, 110}}));
  EXPECT_EQ(frames.contentSize, (Size{320, 352}));
}

TEST(FlowLayout, SharesSpareWidthAndCentresShortItemsInTheirLine) {
  FlowLayout layout;
  layout.setMinimumInteritemSpacing(10);
  layout.setMinimumLineSpacing(4);
  layout.setSectionInset({1, 0, 2, 0});
  // Three items of 80 in 300: 60 to share, so 30 between them; the 40-high item sits mid-line.
  const auto frames = layout.layout(300, {{{80, 20}, {80, 40}, {80, 20}, {80, 20}}, {}, {{300, 10}}});
  EXPECT_EQ(frames.items[0],
            (std::vector<Rect>{{0, 11, 80, 20}, {110, 1, 80, 40}, {220, 11, 80, 20}, {110, 45, 80, 20}}));
  EXPECT_TRUE(frames.items[1].empty());
  EXPECT_EQ(frames.items[2], (std::vector<Rect>{{0, 68, 300, 10}})) << "an empty section takes no room";
  EXPECT_EQ(frames.contentSize, (Size{300, 80}));
}

class CollectionViewTest : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    Tile::built = 0;
    // Each load of the file makes a new Tile, whose awakening raises Tile::built.
    Nib::add("HomePageViewCell", [](const std::any&) { return Nib::Objects{std::make_shared<Tile>()}; });
    collection->registerNib("HomePageViewCell", "HomePageViewCell");
    collection->setDataSource(grid);
    collection->setDelegate(grid);
    screen->addSubview(collection);
  }

  std::vector<std::string> prices() {
    std::vector<std::string> shown;
    for (const auto& cell : collection->visibleCells())
      shown.push_back(std::static_pointer_cast<Tile>(cell)->price->text());
    return shown;
  }

  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<CollectionView> collection = std::make_shared<CollectionView>(Rect{0, 233, 320, 286}, homeLayout());
  std::shared_ptr<Grid> grid = std::make_shared<Grid>();
};

TEST_F(CollectionViewTest, BuildsCellsFromTheRegisteredFileAndReusesThemWhenScrolling) {
  // Lines at 12, 127, 242 meet the first 286 points: six tiles.
  EXPECT_EQ(prices(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(Tile::built, 6);
  EXPECT_EQ(collection->visibleCells().front()->reuseIdentifier(), "HomePageViewCell");
  EXPECT_EQ(collection->cellForItemAtIndexPath({0, 3})->frame(), (Rect{162.5, 127, 152.5, 110}));

  // At offset 240 the view shows 240 to 526. Lines ending at 122 and 237 leave, and the line
  // starting at 472 comes in.
  collection->setContentOffset({0, 240});  // lines 0 and 1 leave; 3 and 4 come in
  EXPECT_EQ(prices(), (std::vector<std::string>{"4", "5", "6", "7", "8", "9"}));
  // The four new items reuse the four cells that left, so no new tile is built.
  EXPECT_EQ(Tile::built, 6);
  EXPECT_EQ(collection->indexPathsForVisibleItems().front(), (IndexPath{0, 4}));
}

TEST_F(CollectionViewTest, AnUnregisteredIdentifierGivesNoCell) {
  EXPECT_EQ(collection->dequeueReusableCell("Nothing"), nullptr);
  EXPECT_NE(collection->dequeueReusableCell("HomePageViewCell"), nullptr) << "a registered one is always built";
}

TEST_F(CollectionViewTest, ReloadPlacesItemsOfTheDelegatesSizesAndKeepsTheirCells) {
  // Lays out first, so the six cells exist before the reload.
  screen->layoutIfNeeded();
  grid->count = 3;
  grid->tall = {1};
  collection->reloadData();
  EXPECT_EQ(collection->numberOfItemsInSection(0), 3);
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 0}), (Rect{5, 57, 152.5, 110}));
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 1}), (Rect{162.5, 12, 152.5, 200}));
  // An item past the count has an empty frame.
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 3}), Rect{});
  EXPECT_EQ(collection->contentSize(), (Size{320, 12 + 200 + 5 + 110}));
  // The reload builds no new tile.
  EXPECT_EQ(Tile::built, 6);
}

TEST_F(CollectionViewTest, ATapOnAnItemSelectsIt) {
  TouchDispatch::tap(*screen, {200, 233 + 130});
  EXPECT_EQ(grid->selected, (std::vector<IndexPath>{{0, 3}}));
  EXPECT_TRUE(collection->cellForItemAtIndexPath({0, 3})->isSelected());
  EXPECT_EQ(collection->indexPathForSelectedItem(), (IndexPath{0, 3}));
  collection->deselectItemAtIndexPath({0, 3});
  EXPECT_FALSE(collection->cellForItemAtIndexPath({0, 3})->isSelected());
  EXPECT_EQ(collection->cellForItemAtIndexPath({0, 3})->contentView()->kind(), "CollectionViewCellContentView");
}

}  // namespace
}  // namespace kit
