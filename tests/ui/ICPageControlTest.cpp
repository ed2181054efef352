/*
 * Checks ICPageControl's dots: one round subview per page, spaced across the width on the middle
 * line. The current page shows in one colour at full alpha and the others in the tint at 0.6. The
 * marks helper turns the row into a string so each test can compare the whole row at once.
 */
#include <gtest/gtest.h>

#include "ui/ICPageControl.h"

namespace shop {
namespace {

const kit::Color kCurrent = kit::Color::white();
const kit::Color kTint = kit::Color::rgb(60, 102, 183);

class ICPageControlTest : public ::testing::Test {
 protected:
  // The dots' colours and alphas, left to right, as "c" (current) or "t" (tint).
  std::string marks() const {
    std::string marks;
    for (const auto& dot : control->array()) {
      // A dot counts only when its colour and alpha both match; anything else marks '?'.
      const bool current = dot->backgroundColor() == kCurrent && dot->alpha() == 1.0;
      const bool tint = dot->backgroundColor() == kTint && dot->alpha() == 0.6;
      marks += current ? "c" : tint ? "t" : "?";
    }
    return marks;
  }

  std::shared_ptr<ICPageControl> control = std::make_shared<ICPageControl>(kit::Rect{0, 0, 56, 20}, kCurrent, kTint);
};

TEST_F(ICPageControlTest, StartsEmptyWithFivePointDots) {
  EXPECT_EQ(control->pageNum(), 0);
  EXPECT_TRUE(control->array().empty());
  EXPECT_TRUE(control->subviews().empty());
  // Dots are 5 points until a radius is set.
  EXPECT_EQ(control->dotWidth(), 5);
  EXPECT_EQ(control->dotHeight(), 5);
  EXPECT_TRUE(control->backgroundColor().isClear());
}

TEST_F(ICPageControlTest, DotsOfRadiusFourSplitTheWidthOnTheMiddleLine) {
  control->setDotRadius(4);
  control->setPageNum(3);
  ASSERT_EQ(control->array().size(), 3u);
  // Dots start at 10 and step 14 (8 of dot plus 6 of gap), ending 10 short of the 56 width; y 6
  // centres an 8-point dot in 20.
  const double xs[] = {10, 24, 38};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& dot = control->array()[i];
    EXPECT_EQ(dot->frame(), (kit::Rect{xs[i], 6, 8, 8})) << i;
    // Radius 4 gives 8-point dots with corner radius 4, and clipping makes them circles.
    EXPECT_EQ(dot->layer().cornerRadius, 4) << i;
    EXPECT_EQ(dot->layer().borderWidth, 0) << i;
    EXPECT_TRUE(dot->clipsToBounds()) << i;
    EXPECT_EQ(dot->superview(), control) << i;
  }
  EXPECT_EQ(marks(), "ttt");
}

TEST_F(ICPageControlTest, CurrentPageIsMarkedAndThePreviousOneReturnsToTint) {
  control->setPageNum(4);
  // Moving the current page returns the old dot to the tint.
  control->setCurrentPage(1);
  EXPECT_EQ(marks(), "tctt");
  control->setCurrentPage(3);
  EXPECT_EQ(marks(), "tttc");
}

TEST_F(ICPageControlTest, RebuildingReplacesTheDots) {
  control->setPageNum(3);
  control->setPageNum(5);
  EXPECT_EQ(control->array().size(), 5u);
  // The second count removes the old dots, so the subviews hold only the five new ones.
  EXPECT_EQ(control->subviews(), control->array());
  control->setCurrentPage(4);
  EXPECT_EQ(marks(), "ttttc");
}

TEST_F(ICPageControlTest, PagesOutsideTheDotsMarkNone) {
  control->setPageNum(3);
  // Pages outside the range leave every dot tinted instead of failing.
  for (int page : {-1, 3, 99}) {
    control->setCurrentPage(page);
    EXPECT_EQ(marks(), "ttt") << page;
  }
}

TEST_F(ICPageControlTest, NoPagesOrANegativeCountLeaveItEmpty) {
  for (int count : {0, -2}) {
    control->setPageNum(3);
    // A zero or negative count removes the dots yet is stored as given, and setting a page
    // afterwards changes nothing.
    control->setPageNum(count);
    control->setCurrentPage(0);
    EXPECT_EQ(control->pageNum(), count);
    EXPECT_TRUE(control->array().empty()) << count;
    EXPECT_TRUE(control->subviews().empty()) << count;
  }
}

TEST_F(ICPageControlTest, NewColoursRebuildTheDotsInTheNewTint) {
  control->setPageNum(2);
  control->setCurrentPage(0);
  // Swapping the colours rebuilds the dots. Both now show the new tint, so the earlier current
  // page is not marked again.
  control->setDotCurrentColor(kTint, kCurrent);
  ASSERT_EQ(control->array().size(), 2u);
  for (const auto& dot : control->array()) EXPECT_EQ(dot->backgroundColor(), kCurrent);
}

}  // namespace
}  // namespace shop
