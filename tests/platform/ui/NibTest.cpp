/*
 * Tests the Nib registry, where a name maps to a factory that builds top-level objects. The
 * factory may connect outlets and actions on an owner passed as std::any. Loading runs the factory
 * and then calls awakeFromNib on the tile once its outlet is set. Loading an unregistered name
 * yields nothing.
 */
#include "platform/ui/Nib.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace kit {
namespace {

// A cell from an interface file: an image view outlet, styled when it wakes.
class NibTile : public View {
 public:
  using View::View;
  // Runs after the factory has filled imageGoods, so the outlet is set by the time the content
  // mode is applied. The counter shows it runs once per load.
  void awakeFromNib() override {
    ++awakened;
    if (imageGoods) imageGoods->setContentMode(ContentMode::AspectFill);
  }
  std::shared_ptr<ImageView> imageGoods;
  int awakened = 0;
};

struct Owner {
  std::shared_ptr<Button> buttonNext;
  int nexts = 0;
};

class NibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The third argument is the reuse identifier that Nib::reuseIdentifier reports back.
    Nib::add(
        "TestTile",
        [](const std::any&) -> Nib::Objects {
          auto tile = std::make_shared<NibTile>(Rect{0, 0, 145, 200});
          tile->imageGoods = std::make_shared<ImageView>(Rect{0, 0, 145, 180});
          tile->imageGoods->setIdentifier("imageGoods");
          tile->addSubview(tile->imageGoods);
          return {tile, std::make_shared<View>()};
        },
        "TestTile");
    Nib::add("TestOwned", [](const std::any& owner) -> Nib::Objects {
      // std::any_cast throws std::bad_any_cast unless the owner holds exactly an Owner*, so
      // callers must pass &owner, as the second test does.
      auto* screen = std::any_cast<Owner*>(owner);
      auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
      screen->buttonNext = std::make_shared<Button>(Rect{20, 20, 100, 44});
      // The action captures the raw owner pointer, so the Owner must outlive the button.
      screen->buttonNext->addTarget(screen, "clickNext", [screen](Control&) { ++screen->nexts; });
      root->addSubview(screen->buttonNext);
      return {root};
    });
  }
};

// Objects come back in the factory's order, with the tile first. Each load builds fresh objects,
// so loadFirst returns a different tile.
TEST_F(NibTest, LoadsTopLevelObjectsInOrderAndWakesThemAfterConnecting) {
  auto objects = Nib::load("TestTile");
  ASSERT_EQ(objects.size(), 2u);
  auto tile = std::dynamic_pointer_cast<NibTile>(objects[0]);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->awakened, 1);
  EXPECT_EQ(tile->imageGoods->contentMode(), ContentMode::AspectFill);
  EXPECT_EQ(Nib::reuseIdentifier("TestTile"), "TestTile");
  EXPECT_NE(Nib::loadFirst<NibTile>("TestTile"), tile);
}

// The factory sets the owner's button outlet and action; the button is a subview of the returned
// root, and its tap reaches the owner's counter.
TEST_F(NibTest, ConnectsOutletsAndActionsToItsOwner) {
  Owner owner;
  auto root = Nib::loadFirst<View>("TestOwned", &owner);
  ASSERT_TRUE(root);
  EXPECT_EQ(owner.buttonNext->superview(), root);
  owner.buttonNext->tap();
  EXPECT_EQ(owner.nexts, 1);
}

// An unknown name is reported as absent and loads an empty list instead of failing.
TEST_F(NibTest, UnknownFileGivesNothing) {
  EXPECT_FALSE(Nib::exists("Missing"));
  EXPECT_TRUE(Nib::load("Missing").empty());
}

}  // namespace
}  // namespace kit
