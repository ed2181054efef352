/*
 * Tests that Renderer::render turns a tree of views into an image at a given scale, by reading
 * single pixels for fills, alpha blending, group fading, hidden views, rounded corners and
 * clipping, borders, scroll offsets, shadows and PNG output. Each test builds a small tree with
 * paintedView, renders it, and samples pixels in device coordinates, which are points multiplied
 * by the scale. The Rgba constants give exact expectations, and blended values are checked with
 * EXPECT_NEAR against a tolerance of a few levels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"

namespace kit {
namespace {

// What an uncovered pixel reads, because root views made without a background color leave the
// image transparent.
constexpr Rgba kClearPixel{0, 0, 0, 0};
constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};
constexpr Rgba kWhitePixel{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Builds a view with a frame and a solid background, the building block of every tree in these
// tests.
std::shared_ptr<View> paintedView(const Rect& frame, Color color) {
  auto view = std::make_shared<View>(frame);
  view->setBackgroundColor(color);
  return view;
}

TEST(RenderLayer, FilledFrameCoversItsPixelsAtTheScale) {
  auto root = std::make_shared<View>(Rect{0, 0, 40, 30});
  root->addSubview(paintedView({10, 5, 20, 10}, Color::red()));
  // At scale 2 the 40x30 root becomes 80x60 pixels, and the subview frame {10, 5, 20, 10} covers
  // pixel columns 20 to 59 and rows 10 to 29.
  auto image = Renderer::render(*root, 2);
  ASSERT_EQ(image->width(), 80);
  ASSERT_EQ(image->height(), 60);
  EXPECT_EQ(image->scale(), 2);
  struct Case {
    int x, y;
    Rgba expected;
  };
  // The cases probe both inner corners (20,10 and 59,29), the middle, the first pixel past each
  // edge, and the far corner that nothing covers.
  for (const auto& [x, y, expected] : std::vector<Case>{{20, 10, kRedPixel},
                                                        {59, 29, kRedPixel},
                                                        {40, 20, kRedPixel},
                                                        {19, 10, kClearPixel},
                                                        {20, 9, kClearPixel},
                                                        {60, 29, kClearPixel},
                                                        {59, 30, kClearPixel},
                                                        {0, 0, kClearPixel}}) {
    EXPECT_EQ(image->pixel(x, y), expected) << x << "," << y;
  }
}

TEST(RenderLayer, BackgroundAlphaAndViewAlphaBlend) {
  auto root = paintedView({0, 0, 10, 10}, Color::white());
  root->addSubview(paintedView({0, 0, 5, 10}, Color::black().withAlpha(0.5)));
  auto faded = paintedView({5, 0, 5, 10}, Color::black());
  faded->setAlpha(0.5);
  faded->addSubview(paintedView({0, 0, 5, 5}, Color::black()));
  root->addSubview(faded);
  auto image = Renderer::render(*root, 1);
  // Half-alpha black over white gives 255 * 0.5, about 128, and the tolerance of 2 absorbs
  // rounding.
  EXPECT_NEAR(image->pixel(2, 5).r, 128, 2);
  // The view's alpha applies to it and its subviews as one picture, so black over black stays half black.
  EXPECT_NEAR(image->pixel(7, 2).r, 128, 2);
  // Here only the faded view itself lies over the white, because its black subview covers just its
  // upper half, rows 0 to 4.
  EXPECT_NEAR(image->pixel(7, 7).r, 128, 2);
  // The opaque white root keeps every blended pixel fully opaque.
  EXPECT_EQ(image->pixel(7, 7).a, 255);
}

// What a faded view draws past its own bounds fades with it: a subview, a shadow, a picture in its content mode.
TEST(RenderLayer, FadedViewKeepsWhatItDrawsPastItsBounds) {
  // The fractional x of 10.25 puts the faded view's left edge at 20.5 pixels, in the middle of a
  // pixel at scale 2.
  auto root = std::make_shared<View>(Rect{0, 0, 40, 40});
  auto faded = paintedView({10.25, 5, 4, 4}, Color::black());
  faded->layer().shadowColor = Color::black();
  faded->layer().shadowOpacity = 1;
  faded->layer().shadowRadius = 0;
  faded->layer().shadowOffset = {0, 8};
  // At scale 2 this subview spans pixels 26.5 to 38.5 across, reaching past its parent's right
  // edge at 28.5.
  faded->addSubview(paintedView({3, 0, 6, 2}, Color::black()));
  auto framed = std::make_shared<View>(Rect{10, 25, 2, 2});
  auto picture = std::make_shared<ImageView>(Image::filled(16, 2, kBlack));
  picture->setFrame({0, 0, 2, 2});
  // Center draws the 16-wide picture on the middle of its 2-point frame, so most of it spills past
  // both sides.
  picture->setContentMode(ContentMode::Center);
  framed->addSubview(picture);
  for (const auto& view : {faded, framed}) {
    view->setAlpha(0.5);
    root->addSubview(view);
  }
  const auto image = Renderer::render(*root, 2);
  EXPECT_NEAR(image->pixel(35, 10).a, 128, 2);  // the subview, past the right edge
  EXPECT_NEAR(image->pixel(25, 30).a, 128, 2);  // the shadow, below
  EXPECT_NEAR(image->pixel(7, 50).a, 128, 2);   // the picture, past the left edge
  // The point (10, 0) lies above every faded view, so fading must not fill any area beyond what
  // was drawn.
  EXPECT_EQ(image->pixel(20, 0).a, 0);
}

// Hiding a view and giving it alpha 0 each leave its background undrawn.
TEST(RenderLayer, HiddenAndTransparentViewsDrawNothing) {
  auto root = std::make_shared<View>(Rect{0, 0, 10, 10});
  auto hidden = paintedView({0, 0, 5, 10}, Color::red());
  hidden->setHidden(true);
  auto transparent = paintedView({5, 0, 5, 10}, Color::red());
  transparent->setAlpha(0);
  root->addSubview(hidden);
  root->addSubview(transparent);
  auto image = Renderer::render(*root, 1);
  EXPECT_EQ(image->pixel(2, 5), kClearPixel);
  EXPECT_EQ(image->pixel(7, 5), kClearPixel);
}

// The radius of 10 points is 20 pixels at scale 2, so the corner arc is centred at pixel (20,20):
// (3,3) lies about 24 pixels away and is cut off, while (10,10) lies about 14 away and stays blue.
TEST(RenderLayer, RoundedCornerIsTransparentOutsideTheRadiusAndClipsSubviews) {
  auto card = paintedView({0, 0, 40, 40}, Color::blue());
  card->layer().cornerRadius = 10;
  card->setClipsToBounds(true);
  card->addSubview(paintedView({0, 20, 40, 20}, Color::red()));
  auto image = Renderer::render(*card, 2);
  EXPECT_EQ(image->pixel(0, 0), kClearPixel);
  EXPECT_EQ(image->pixel(3, 3), kClearPixel);
  EXPECT_EQ(image->pixel(79, 79), kClearPixel);
  EXPECT_EQ(image->pixel(40, 0), kBluePixel);
  EXPECT_EQ(image->pixel(0, 20), kBluePixel);
  // The red subview fills the lower half, and clipping rounds its lower corners too, which is why
  // (79,79) is clear.
  EXPECT_EQ(image->pixel(40, 79), kRedPixel);
  EXPECT_EQ(image->pixel(10, 10), kBluePixel);
}

// The rounding still cuts the card's own background, but without clipping the red subview's square
// corner shows at (79,79).
TEST(RenderLayer, WithoutClippingSubviewsReachPastTheRoundedCorner) {
  auto card = paintedView({0, 0, 40, 40}, Color::blue());
  card->layer().cornerRadius = 10;
  card->addSubview(paintedView({0, 20, 40, 20}, Color::red()));
  auto image = Renderer::render(*card, 2);
  EXPECT_EQ(image->pixel(0, 0), kClearPixel);
  EXPECT_EQ(image->pixel(79, 79), kRedPixel);
}

TEST(RenderLayer, HalfPointBorderAtScaleTwoIsOnePixel) {
  auto box = paintedView({0, 0, 20, 20}, Color::white());
  // Half a point at scale 2 is exactly one pixel, so column 0 is black and column 1 white on the
  // left edge, and the same holds for the right and top edges.
  box->layer().borderWidth = 0.5;
  box->layer().borderColor = Color::black();
  auto image = Renderer::render(*box, 2);
  EXPECT_EQ(image->pixel(0, 20), kBlack);
  EXPECT_EQ(image->pixel(1, 20), kWhitePixel);
  EXPECT_EQ(image->pixel(39, 20), kBlack);
  EXPECT_EQ(image->pixel(38, 20), kWhitePixel);
  EXPECT_EQ(image->pixel(20, 0), kBlack);
  EXPECT_EQ(image->pixel(20, 1), kWhitePixel);
}

// The border is drawn after the subviews: the full-size red subview shows inside, but its outer 2
// pixels turn black.
TEST(RenderLayer, BorderLiesOverSubviews) {
  auto box = paintedView({0, 0, 10, 10}, Color::white());
  box->layer().borderWidth = 2;
  box->layer().borderColor = Color::black();
  box->addSubview(paintedView({0, 0, 10, 10}, Color::red()));
  auto image = Renderer::render(*box, 1);
  EXPECT_EQ(image->pixel(0, 5), kBlack);
  EXPECT_EQ(image->pixel(5, 5), kRedPixel);
}

TEST(RenderLayer, ScrollOffsetShiftsTheContentInsideTheClip) {
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 10, 10});
  scroll->setContentSize({10, 30});
  scroll->addSubview(paintedView({0, 0, 10, 10}, Color::red()));
  scroll->addSubview(paintedView({0, 10, 10, 10}, Color::blue()));
  // An offset of 5 moves the red row up to y -5..5 and the blue one to 5..15, and the scroll view
  // clips everything below y 10.
  scroll->setContentOffset({0, 5});
  auto root = std::make_shared<View>(Rect{0, 0, 10, 20});
  root->addSubview(scroll);
  auto image = Renderer::render(*root, 1);
  EXPECT_EQ(image->pixel(5, 2), kRedPixel);
  EXPECT_EQ(image->pixel(5, 7), kBluePixel);
  // Pixel row 12 lies below the 10-point scroll view, so the blue content that would reach there
  // is clipped away.
  EXPECT_EQ(image->pixel(5, 12), kClearPixel);
}

TEST(RenderLayer, ShadowFallsBeneathAtItsOffset) {
  auto root = std::make_shared<View>(Rect{0, 0, 40, 60});
  auto strip = paintedView({0, 0, 40, 20}, Color::white());
  strip->layer().shadowColor = Color::black();
  strip->layer().shadowOpacity = 0.5;
  strip->layer().shadowOffset = {0, 20};
  strip->layer().shadowRadius = 4;
  root->addSubview(strip);
  // The 40x20 strip covers pixel rows 0 to 39, and the offset of 20 points moves its shadow to
  // rows 40 to 79.
  auto image = Renderer::render(*root, 2);
  EXPECT_EQ(image->pixel(40, 20), kWhitePixel);
  const Rgba shadow = image->pixel(40, 60);
  // A shadow opacity of 0.5 gives an alpha near 128 in the middle of the shadow, and the wider
  // tolerance allows for the blur radius.
  EXPECT_NEAR(shadow.a, 128, 6);
  EXPECT_LT(shadow.r, 10);
  // Row 115 is 57.5 points, far below the shadow's end at 40 points plus its 4-point blur.
  EXPECT_LT(image->pixel(40, 115).a, 10);
}

TEST(RenderLayer, WritesAPngThatReadsBack) {
  auto view = paintedView({0, 0, 4, 3}, Color::red());
  std::string folder = (std::filesystem::temp_directory_path() / "kit-render-XXXXXX").string();
  // mkdtemp rewrites the trailing X characters in place, so it needs the writable buffer that
  // data() gives for a non-const std::string.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const auto path = std::filesystem::path(folder) / "render.png";
  ASSERT_TRUE(Renderer::writePng(*Renderer::render(*view, 2), path));
  std::ifstream in(path, std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  auto decoded = Image::decode(bytes);
  ASSERT_TRUE(decoded);
  // The 4x3-point view rendered at scale 2 is 8x6 pixels, and (7,5) is its last pixel.
  EXPECT_EQ(decoded->width(), 8);
  EXPECT_EQ(decoded->pixel(7, 5), kRedPixel);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kit
