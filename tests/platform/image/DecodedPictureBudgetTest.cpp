#include "platform/image/DecodedPictureBudget.h"

#include <gtest/gtest.h>

#include "platform/image/Image.h"

namespace kit {
namespace {

class DecodedPictureBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      pictures.push_back(Image::decode(*Image::filled(400, 400, {1, 2, 3, 255})->encodePng()));
    budget.setCap(budget.bytes() + 2 * kDrawn);
  }
  void TearDown() override {
    pictures.clear();
    budget.setCap(previousCap);
  }

  static constexpr std::size_t kDrawn = 100 * 100 * 4;  // a picture drawn over 100 x 100 pixels
  DecodedPictureBudget& budget = DecodedPictureBudget::shared();
  std::size_t previousCap = budget.cap();
  std::vector<std::shared_ptr<Image>> pictures;
};

// Three pictures drawn where two fit: the one least recently drawn is released, the others are kept, and a
// released one decodes again when drawn.
TEST_F(DecodedPictureBudgetTest, PastTheCapTheLeastRecentlyDrawnPicturesAreReleased) {
  const auto start = budget.bytes();
  auto a = pictures[0]->forDrawing(100, 100);
  auto b = pictures[1]->forDrawing(100, 100);
  EXPECT_EQ(pictures[0]->forDrawing(100, 100), a);  // drawn again: kept, and now the most recent
  auto c = pictures[2]->forDrawing(100, 100);
  EXPECT_EQ(budget.bytes() - start, 2 * kDrawn);
  EXPECT_EQ(pictures[0]->forDrawing(100, 100), a);
  EXPECT_EQ(pictures[2]->forDrawing(100, 100), c);
  const auto again = pictures[1]->forDrawing(100, 100);
  EXPECT_NE(again, b);  // released, then decoded anew
  EXPECT_EQ(again->pixel(50, 50), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(budget.bytes() - start, 2 * kDrawn);
}

// Drawn larger than before, a picture is decoded again at the larger size; smaller, the pixels it has serve.
TEST_F(DecodedPictureBudgetTest, PictureDrawnLargerIsDecodedLargerAndCountedOnce) {
  const auto start = budget.bytes();
  const auto small = pictures[0]->forDrawing(100, 100);
  EXPECT_EQ(pictures[0]->forDrawing(50, 50), small);
  const auto large = pictures[0]->forDrawing(200, 200);
  EXPECT_EQ(large->width(), 200);
  EXPECT_EQ(budget.bytes() - start, 200u * 200 * 4);
}

TEST_F(DecodedPictureBudgetTest, PicturesGoneTakeTheirPixelsOutOfTheCount) {
  const auto start = budget.bytes();
  pictures[0]->forDrawing(100, 100);
  pictures[1]->forDrawing(100, 100);
  EXPECT_EQ(budget.bytes() - start, 2 * kDrawn);
  pictures.clear();
  EXPECT_EQ(budget.bytes(), start);
}

}  // namespace
}  // namespace kit
