/*
 * Checks AvatarHeader::build's layout. The picture fills the whole header and always scales to
 * fill, while the requested content mode goes only to the round avatar on top.
 */
#include "ui/AvatarHeader.h"

#include <gtest/gtest.h>

#include "tests/ui/UiTest.h"

namespace shop {
namespace {

class AvatarHeaderTest : public UiTest {};

TEST_F(AvatarHeaderTest, PutsTheRoundAvatarOverThePictureInTheMiddleOfTheWidth) {
  const auto [header, imageHead] = AvatarHeader::build(320, kit::Color::red(), kit::ContentMode::AspectFill);
  EXPECT_EQ(header->frame().width(), 320);
  EXPECT_DOUBLE_EQ(header->frame().height(), 267);
  EXPECT_EQ(header->backgroundColor(), kit::Color::red());
  ASSERT_EQ(header->subviews().size(), 2u);
  auto picture = std::dynamic_pointer_cast<kit::ImageView>(header->subviews()[0]);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->frame(), header->frame());
  EXPECT_TRUE(picture->image());
  EXPECT_EQ(picture->contentMode(), kit::ContentMode::ScaleToFill);

  EXPECT_EQ(header->subviews()[1], imageHead);
  EXPECT_EQ(imageHead->identifier(), "imageHead");
  // A 95-point square centred across 320: (320 − 95) / 2 = 112.5.
  EXPECT_EQ(imageHead->frame(), (kit::Rect{112.5, 91, 95, 95}));
  EXPECT_EQ(imageHead->contentMode(), kit::ContentMode::AspectFill);
  // A corner radius of half the side, 95 / 2, makes the square a circle.
  EXPECT_EQ(imageHead->layer().cornerRadius, 47.5);
  EXPECT_EQ(imageHead->layer().borderWidth, 4);
  EXPECT_EQ(imageHead->layer().borderColor, kit::Color::white());
}

// Another width, 375, with AspectFit shows the mode is passed through for any header.
TEST_F(AvatarHeaderTest, TakesTheAvatarsContentMode) {
  EXPECT_EQ(AvatarHeader::build(375, kit::Color::clear(), kit::ContentMode::AspectFit).imageHead->contentMode(),
            kit::ContentMode::AspectFit);
}

}  // namespace
}  // namespace shop
