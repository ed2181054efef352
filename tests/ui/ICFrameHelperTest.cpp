/*
 * Checks the frame helper's text measures and rectangle edits against fixed numbers from a
 * 10-point system font: measured sizes carry one extra point, empty or null input measures one,
 * and height stops at a thousand points.
 */
#include <gtest/gtest.h>

#include "ui/ICFrameHelper.h"

namespace shop {
namespace {

// Shared by every measuring test, so each expected size below assumes 10-point glyphs.
const kit::Font kFont = kit::Font::system(10);

TEST(ICFrameHelper, MeasuresAddOnePointAndNoTextMeasuresOne) {
  EXPECT_EQ(ICFrameHelper::frameHeightFromString("", kFont, 100), 1);
  EXPECT_EQ(ICFrameHelper::frameWidthFromString("", kFont, 20), 1);
  EXPECT_EQ(ICFrameHelper::frameHeightFromLabel(nullptr), 1);
  // Four wide characters of 10 pt: one line in 40 pt, two lines in 25 pt.
  EXPECT_EQ(ICFrameHelper::frameWidthFromString("商品价格", kFont, 20), 41);
  EXPECT_EQ(ICFrameHelper::frameHeightFromString("商品价格", kFont, 40), 13);
  // In 25 points only two wide glyphs fit per line, so two lines of 12 give 24, plus the extra
  // point; one line in 40 gives 12 plus one, which is 13.
  EXPECT_EQ(ICFrameHelper::frameHeightFromString("商品价格", kFont, 25), 25);
}

TEST(ICFrameHelper, LabelHeightWrapsInTheLabelsOwnWidthAndFont) {
  auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, 25, 10});
  label->setFont(kFont);
  label->setText("商品价格");
  EXPECT_EQ(ICFrameHelper::frameHeightFromLabel(label), 25);
}

TEST(ICFrameHelper, HeightIsBoundedByAThousandPoints) {
  const std::string tall(200, '\n');
  // Two hundred and one lines would be far taller than 1000 points, so the result is the cap plus
  // the added point.
  EXPECT_EQ(ICFrameHelper::frameHeightFromString(tall + "x", kFont, 100), 1001);
}

TEST(ICFrameHelper, RectangleArithmeticReplacesOneSide) {
  const kit::Rect rect{1, 2, 3, 4};
  EXPECT_EQ(ICFrameHelper::fSetHeight(9, rect), (kit::Rect{1, 2, 3, 9}));
  EXPECT_EQ(ICFrameHelper::fSetWidth(9, rect), (kit::Rect{1, 2, 9, 4}));
  EXPECT_EQ(ICFrameHelper::fSetX(9, rect), (kit::Rect{9, 2, 3, 4}));
  EXPECT_EQ(ICFrameHelper::fSetY(9, rect), (kit::Rect{1, 9, 3, 4}));
  // The bottom is y plus height, so 2 + 4 = 6; a null view gives 0 instead of failing.
  EXPECT_EQ(ICFrameHelper::fGetBottomY(std::make_shared<kit::View>(rect)), 6);
  EXPECT_EQ(ICFrameHelper::fGetBottomY(nullptr), 0);
}

}  // namespace
}  // namespace shop
