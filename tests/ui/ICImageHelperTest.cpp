/*
 * Checks the image helper's generators by reading pixels: one-colour fills, a ring outline,
 * tinting by an image's shape, the box-blur kernel size it logs, and captures of the screen and of
 * a view. The first four tests need no window. The screen tests run in the UiTest fixture, whose
 * window background decides what gets captured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/ui/UiTest.h"
#include "ui/ICImageHelper.h"

namespace shop {
namespace {

// Covers an opaque colour, a half-transparent one and clear, so the fill must keep alpha
// unchanged.
TEST(ICImageHelper, OneColourImageIsOnePixelOfTheColourAlphaIncluded) {
  for (const auto& colour : {kit::Color::rgb(60, 102, 183), kit::Color::rgb(10, 20, 30, 0.5), kit::Color::clear()}) {
    auto image = ICImageHelper::getImageWithColor(colour);
    ASSERT_EQ(image->width(), 1);
    ASSERT_EQ(image->height(), 1);
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->pixel(0, 0), colour) << colour.text();
  }
  // With an explicit size the fill covers every pixel; (2,1) is the bottom-right corner of a 3 by
  // 2 image.
  auto wide = ICImageHelper::getImageWithColor(kit::Color::red(), {3, 2});
  EXPECT_EQ(wide->width(), 3);
  EXPECT_EQ(wide->pixel(2, 1), kit::Color::red());
}

TEST(ICImageHelper, CircleIsAnOutlineOnATransparentSquare) {
  const auto colour = kit::Color::rgb(60, 102, 183);
  auto image = ICImageHelper::getImageCircleWithColor(colour);
  // Sizes are given in points, so pixel counts scale with the main screen; a 14-point square at
  // scale 2 is 28 pixels wide.
  const int scale = static_cast<int>(kit::Screen::main().scale());
  ASSERT_EQ(image->width(), 14 * scale);
  ASSERT_EQ(image->height(), 14 * scale);
  EXPECT_EQ(image->pointWidth(), 14);
  const int last = 14 * scale - 1;
  // The four corners, the centre, and a point three points left of centre on the middle row all
  // lie off the ring and must stay transparent.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {last, 0}, {0, last}, {last, last}, {7 * scale, 7 * scale}, {4 * scale, 7 * scale}}) {
    EXPECT_EQ(image->pixel(x, y).a, 0) << x << "," << y;
  }
  // The ring's top passes half a point below the edge.
  const auto ring = image->pixel(7 * scale, scale / 2);
  EXPECT_GT(ring.a, 0);
  // Anti-aliased edges come back from premultiplied pixels, a unit off at most.
  EXPECT_NEAR(ring.r, colour.r, 1);
  EXPECT_NEAR(ring.g, colour.g, 1);
  EXPECT_NEAR(ring.b, colour.b, 1);
}

TEST(ICImageHelper, TintTakesTheImagesShape) {
  // Only the left half of the 4 by 2 shape is painted, so the tinted result must be red on the
  // left and transparent on the right.
  kit::Image shape(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) shape.setPixel(x, y, kit::Color::black());
  }
  auto tinted = ICImageHelper::getImageWithTintColor(kit::Color::red(), shape);
  const int scale = static_cast<int>(kit::Screen::main().scale());
  ASSERT_EQ(tinted->width(), 4 * scale);
  EXPECT_EQ(tinted->pixel(0, 0), kit::Color::red());
  EXPECT_EQ(tinted->pixel(4 * scale - 1, 0).a, 0);
}

TEST(ICImageHelper, BoxBlurKernelFollowsTheBlurWithinItsRange) {
  std::vector<std::string> lines;
  // The kernel size can only be seen in the log, so the sink is swapped to collect lines and then
  // restored.
  auto old = kit::Log::setSink([&](kit::Log::Level, std::string_view line) { lines.emplace_back(line); });
  const kit::Image image(4, 4);
  for (float blur : {0.05f, 2.5f, -1.0f, 0.15f, 0.1f, 2.0f}) ICImageHelper::getBoxblurImageWithBlur(blur, image);
  kit::Log::setSink(old);
  // Read these in pairs with the blurs: the three out-of-range values 0.05, 2.5 and -1 all log 49,
  // while 0.1, 0.15 and 2.0 give sizes that grow with the blur.
  EXPECT_EQ(lines, (std::vector<std::string>{"boxSize:49", "boxSize:49", "boxSize:49", "boxSize:13", "boxSize:9",
                                             "boxSize:199"}));
}

class ICImageHelperScreenTest : public UiTest {};

TEST_F(ICImageHelperScreenTest, ScreenCaptureIsOpaqueAndTheDarkOneLeavesNoVeil) {
  // Even with a clear window background, the capture must come back opaque.
  window->setBackgroundColor(kit::Color::clear());
  auto capture = ICImageHelper::getImageFromScreen();
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->width(), 320);
  EXPECT_EQ(capture->pixel(5, 5).a, 255);

  window->setBackgroundColor(kit::Color::white());
  auto dark = ICImageHelper::getDarkImageFromScreen();
  ASSERT_TRUE(dark);
  // Over white, the dark capture reads about 191 in red, roughly three quarters of 255. No view
  // may be left on the window afterwards.
  EXPECT_NEAR(dark->pixel(5, 5).r, 191, 2);
  EXPECT_TRUE(window->subviews().empty());
}

TEST_F(ICImageHelperScreenTest, SnapshotIsTheViewsBoundsAtTheScreensScale) {
  auto view = std::make_shared<kit::View>(kit::Rect{0, 0, 10, 6});
  view->setBackgroundColor(kit::Color::red());
  auto snapshot = ICImageHelper::getImageWithSourceView(view);
  EXPECT_EQ(snapshot->pointWidth(), 10);
  EXPECT_EQ(snapshot->pointHeight(), 6);
  EXPECT_EQ(snapshot->scale(), kit::Screen::main().scale());
  EXPECT_EQ(snapshot->pixel(3, 3), kit::Color::red());
  // A null view gives an empty image rather than null, since the result is dereferenced.
  EXPECT_TRUE(ICImageHelper::getImageWithSourceView(nullptr)->empty());
}

}  // namespace
}  // namespace shop
