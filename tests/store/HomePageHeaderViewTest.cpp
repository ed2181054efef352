/*
 * Checks that a header view, once added to a grid and laid out, keeps its 320 by 40 frame and
 * gains no subviews. Rendered at scale 2, it gives a 640 by 80 image.
 */
#include "store/HomePageHeaderView.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/Renderer.h"

namespace shop::testing {
namespace {

TEST(HomePageHeaderView, LaysOutEmptyAcrossTheGridAndDrawsAtItsSize) {
  auto grid = std::make_shared<kit::View>(kit::Rect{0, 233, 320, 286});
  auto header = std::make_shared<HomePageHeaderView>(kit::Rect{0, 0, 320, 40});
  header->awakeFromNib();
  grid->addSubview(header);
  grid->layoutIfNeeded();

  EXPECT_EQ(header->kind(), "HomePageHeaderView");
  EXPECT_EQ(header->frame(), kit::Rect(0, 0, 320, 40));
  EXPECT_TRUE(header->subviews().empty());
  const auto image = kit::Renderer::render(*header, 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 640);
  EXPECT_EQ(image->height(), 80);
}

}  // namespace
}  // namespace shop::testing
