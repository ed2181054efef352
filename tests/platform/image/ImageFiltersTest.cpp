/*
 * Checks the box blur, Gaussian blur and gamma filters on small generated images against values
 * worked out by hand.
 */
#include "platform/image/ImageFilters.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

TEST(ImageFilters, BoxBlurOfOneColourChangesNothingEvenAtTheEdges) {
  const auto flat = Image::filled(12, 7, {30, 60, 90, 200}, 2);
  // A kernel of 49, far wider than the 12 x 7 image, still averages only one colour, so the edges
  // must not pull in any other value.
  const auto blurred = ImageFilters::boxBlur(*flat, 49, 3);
  EXPECT_EQ(blurred->rgba(), flat->rgba());
  EXPECT_EQ(blurred->scale(), 2.0);
}

TEST(ImageFilters, BoxBlurSpreadsADotEvenlyOverTheKernel) {
  auto dot = Image::filled(9, 9, kBlack);
  dot->setPixel(4, 4, kWhite);
  const auto blurred = ImageFilters::boxBlur(*dot, 3, 1);
  // A kernel of 3 in one pass spreads the white dot over its 3 x 3 neighbourhood, 255 / 9 = 28.3
  // each, read as 28; (2, 4) is two away and stays 0.
  EXPECT_EQ(blurred->pixel(3, 3).r, 28);  // 255 / 9
  EXPECT_EQ(blurred->pixel(4, 4).r, 28);
  EXPECT_EQ(blurred->pixel(2, 4).r, 0);
  EXPECT_EQ(blurred->pixel(4, 4).a, 255);
}

TEST(ImageFilters, BlursDoNotBleedTheColourOfTransparentPixels) {
  auto half = Image::filled(8, 1, {255, 0, 0, 255});
  for (int x = 4; x < 8; ++x) half->setPixel(x, 0, {0, 255, 0, 0});
  const auto blurred = ImageFilters::boxBlur(*half, 3, 3);
  const Rgba edge = blurred->pixel(4, 0);
  EXPECT_GT(edge.a, 0);
  EXPECT_EQ(edge.g, 0);
  EXPECT_EQ(edge.r, 255);
}

TEST(ImageFilters, GaussianBlurGrowsByItsReachAndFadesOutside) {
  const auto square = Image::filled(10, 6, kWhite);
  const auto blurred = ImageFilters::gaussianBlur(*square, 2.0);
  // A sigma of 2 gives a reach of 6 pixels on each side, so 10 x 6 grows to 22 x 18, and (11, 9)
  // lies over the original's middle at (5, 3).
  EXPECT_EQ(blurred->width(), 10 + 2 * 6);
  EXPECT_EQ(blurred->height(), 6 + 2 * 6);
  EXPECT_LT(blurred->pixel(0, 0).a, 5);
  EXPECT_GT(blurred->pixel(11, 9).a, 200);
  EXPECT_EQ(blurred->pixel(11, 9).r, 255);
  EXPECT_EQ(ImageFilters::gaussianBlur(*square, 0)->rgba(), square->rgba());
}

TEST(ImageFilters, GammaAdjustRaisesEachColourToThePowerAndKeepsAlpha) {
  const auto grey = Image::filled(2, 2, {128, 255, 0, 77});
  // 128 / 255 squared is about 0.252, times 255 gives 64, while 255 and 0 map to themselves.
  const Rgba darker = ImageFilters::gammaAdjust(*grey, 2.0)->pixel(1, 1);
  EXPECT_EQ(darker, (Rgba{64, 255, 0, 77}));
  EXPECT_EQ(ImageFilters::gammaAdjust(*grey, 1.0)->rgba(), grey->rgba());
}

}  // namespace
}  // namespace kit
