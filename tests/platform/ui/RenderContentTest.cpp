/*
 * Renders view trees to pixel images with Renderer::render at a given scale and checks where the
 * pixels land. It uses countPixels, whose boolean picks the inside or the outside of the
 * rectangle, to count pixels that pass a test. It covers label text, clipping, alignment and
 * UTF-16 colour runs, image content modes and decoding, and per-state button looks. It also covers
 * text field placeholders, the switch and the navigation bar. Pixel coordinates are points times
 * the scale passed to render.
 */
#include <gtest/gtest.h>

#include "RenderPixels.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePainter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

namespace kit {
namespace {

// A fully transparent pixel, which is what areas that no view paints read as.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

std::shared_ptr<View> whiteRoot(double width, double height) {
  auto root = std::make_shared<View>(Rect{0, 0, width, height});
  root->setBackgroundColor(Color::white());
  return root;
}

// Loose thresholds let anti-aliased edges of red text still count, while black, gray and white
// pixels fail on green or red.
bool isRed(Rgba p) {
  return p.a > 64 && p.r > 150 && p.g < 100 && p.b < 100;
}

TEST(RenderLabel, TextIsDrawnInsideItsFrameOnly) {
  struct Case {
    const char* name;
    std::string text;
    Rect frame;
    int lines;
  };
  for (const auto& c : std::vector<Case>{
           {"short Chinese", "登录成功", {20, 15, 100, 30}, 1},
           {"cut at the width", "A price far too long for the label: ¥128.00", {20, 15, 60, 30}, 1},
           {"wrapped and cut at the height", "第一行的文字 second line of it and a third 第三行", {20, 15, 60, 40}, 0},
       }) {
    auto root = whiteRoot(200, 80);
    auto label = std::make_shared<Label>(c.frame);
    label->setText(c.text);
    label->setNumberOfLines(c.lines);
    root->addSubview(label);
    auto image = Renderer::render(*root, 2);
    // The truncating casts are exact here because every frame value is a whole number of points.
    const int x = static_cast<int>(c.frame.x() * 2), y = static_cast<int>(c.frame.y() * 2);
    const int w = static_cast<int>(c.frame.width() * 2), h = static_cast<int>(c.frame.height() * 2);
    EXPECT_GT(countPixels(*image, x, y, w, h, true, isInk), 40) << c.name;
    EXPECT_EQ(countPixels(*image, x, y, w, h, false, isInk), 0) << c.name;
  }
}

// At scale 1, the left half of the 100-point label is pixels 0 to 49. Left-aligned text puts all
// its ink there, and right-aligned text puts none there.
TEST(RenderLabel, AlignmentPlacesTheText) {
  for (auto [alignment, left] : {std::pair{TextAlignment::Left, true}, std::pair{TextAlignment::Right, false}}) {
    auto label = std::make_shared<Label>(Rect{0, 0, 100, 20});
    label->setText("登录");
    label->setTextAlignment(alignment);
    auto image = Renderer::render(*label, 1);
    EXPECT_EQ(countPixels(*image, 0, 0, 50, 20, !left, isInk), 0);
    EXPECT_GT(countPixels(*image, 0, 0, 50, 20, left, isInk), 10);
  }
}

// Four 17-point characters fill the 68-point width, which is 136 pixels at scale 2, so the first
// two take pixels 0 to 67 and the last two take 68 to 135. The run covering units 2 and 3 makes
// the right half red with no pixels that isInk accepts, and the left half shows the reverse.
TEST(RenderLabel, ColourRunsPaintTheirUtf16Range) {
  auto label = std::make_shared<Label>(Rect{0, 0, 68, 20});
  label->setFont(Font::system(17));
  label->setAttributedText("价格价格", {{2, 2, Color::red()}});
  auto image = Renderer::render(*label, 2);
  EXPECT_EQ(countPixels(*image, 0, 0, 68, 40, true, isRed), 0);
  EXPECT_GT(countPixels(*image, 0, 0, 68, 40, true, isInk), 20);
  EXPECT_GT(countPixels(*image, 68, 0, 68, 40, true, isRed), 20);
  EXPECT_EQ(countPixels(*image, 68, 0, 68, 40, true, isInk), 0);
}

TEST(RenderLabel, ColourRunsCountUtf16UnitsAcrossLines) {
  // A character beyond the BMP takes two units: the line break is unit 2, and "格" unit 4.
  auto label = std::make_shared<Label>(Rect{0, 0, 34, 42});
  label->setFont(Font::system(17));
  label->setNumberOfLines(0);
  label->setAttributedText("𠀀\n价格", {{4, 1, Color::red()}});
  // At scale 2 the second line lies in the lower half of the 84-row image, and its two characters
  // take columns 0 to 33 and 34 to 67, so only the right one should be red.
  auto image = Renderer::render(*label, 2);
  EXPECT_EQ(countPixels(*image, 0, 42, 34, 42, true, isRed), 0);
  EXPECT_GT(countPixels(*image, 0, 42, 34, 42, true, isInk), 20);
  EXPECT_GT(countPixels(*image, 34, 42, 34, 42, true, isRed), 20);
  EXPECT_EQ(countPixels(*image, 34, 42, 34, 42, true, isInk), 0);
}

// A 20 x 10 image in a 40 x 40 view scales by 2 to 40 x 20 and is centred, covering rows 10 to 29.
// Rows 9 and 30 are the clear letterbox.
TEST(RenderImage, AspectFitIsLetterboxed) {
  auto view = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
  view->setImage(Image::filled(20, 10, kRed));
  view->setContentMode(ContentMode::AspectFit);
  auto image = Renderer::render(*view, 1);
  EXPECT_EQ(image->pixel(20, 9), kClear);
  EXPECT_EQ(image->pixel(20, 10), kRed);
  EXPECT_EQ(image->pixel(0, 20), kRed);
  EXPECT_EQ(image->pixel(39, 29), kRed);
  EXPECT_EQ(image->pixel(20, 30), kClear);
}

// New pictures on the screen are decoded before the drawing, at the size they show; those out of sight (a
// carousel's other page) are left undecoded.
TEST(RenderImage, PicturesInSightAreDecodedAtTheSizeTheyShow) {
  // A 400 x 400 pixel image at scale 2.0 is a 200-point picture, far larger than the 25-point
  // views, so decoding it at the shown size gives 25 x 2 = 50 pixels. Each call decodes anew, so
  // each view gets its own image.
  const auto picture = [] { return Image::decode(*Image::filled(400, 400, kRed)->encodePng(), 2.0); };
  auto root = whiteRoot(100, 50);
  auto page = std::make_shared<View>(Rect{0, 0, 100, 50});
  // Clipping the page is what puts the third view, at x 100, out of sight.
  page->setClipsToBounds(true);
  root->addSubview(page);
  std::vector<std::shared_ptr<ImageView>> views;
  for (double x : {0.0, 50.0, 100.0}) {  // the last on the next page
    views.push_back(std::make_shared<ImageView>(Rect{x, 0, 25, 25}));
    views.back()->setImage(picture());
    page->addSubview(views.back());
  }
  const auto image = Renderer::render(*root, 2);
  // At scale 2 the second view's x of 50 points is pixel 100, so (110, 10) samples it.
  EXPECT_TRUE(isRed(image->pixel(10, 10)));
  EXPECT_TRUE(isRed(image->pixel(110, 10)));
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(views[i]->image()->awaitsDecoding()) << i;
    EXPECT_EQ(views[i]->image()->forDrawing(50, 50)->width(), 50) << i;
  }
  // The view outside the clipped page is left awaiting decoding.
  EXPECT_TRUE(views[2]->image()->awaitsDecoding());
}

// For a 20 x 10 image in 40 x 40, AspectFit scales by min(40/20, 40/10) = 2 to 40 x 20 at y 10,
// and AspectFill scales by the max, 4, to 80 x 40 at x -20. Center places it at ((40-20)/2,
// (40-10)/2) = (10, 15). The edge modes keep the size, pin one side and centre on the other axis.
TEST(RenderImage, ContentModesPlaceTheImage) {
  const Rect bounds{0, 0, 40, 40};
  const Size image{20, 10};
  struct Case {
    ContentMode mode;
    Rect expected;
  };
  for (const auto& [mode, expected] : std::vector<Case>{{ContentMode::ScaleToFill, {0, 0, 40, 40}},
                                                        {ContentMode::AspectFit, {0, 10, 40, 20}},
                                                        {ContentMode::AspectFill, {-20, 0, 80, 40}},
                                                        {ContentMode::Center, {10, 15, 20, 10}},
                                                        {ContentMode::Top, {10, 0, 20, 10}},
                                                        {ContentMode::Bottom, {10, 30, 20, 10}},
                                                        {ContentMode::Left, {0, 15, 20, 10}},
                                                        {ContentMode::Right, {20, 15, 20, 10}}}) {
    EXPECT_EQ(ImagePainter::placement(mode, image, bounds), expected) << static_cast<int>(mode);
  }
}

// The view spans x 10 to 30. AspectFill turns the 20 x 10 image into 40 x 20 centred on the view,
// which reaches x -10 to 30 in view terms and 0 to 40 in the root. Pixel 5 lies outside the view,
// so it is red only until the view clips.
TEST(RenderImage, AspectFillOverflowsUnlessClipped) {
  auto root = std::make_shared<View>(Rect{0, 0, 40, 20});
  auto view = std::make_shared<ImageView>(Rect{10, 0, 20, 20});
  view->setImage(Image::filled(20, 10, kRed));
  view->setContentMode(ContentMode::AspectFill);
  root->addSubview(view);
  EXPECT_EQ(Renderer::render(*root, 1)->pixel(5, 10), kRed);
  view->setClipsToBounds(true);
  EXPECT_EQ(Renderer::render(*root, 1)->pixel(5, 10), kClear);
}

// A 1 x 1 background image is stretched over the whole 20 x 10 button, so the centre pixel shows
// the image of the current state.
TEST(RenderButton, ShowsTheBackgroundImageOfItsState) {
  auto button = std::make_shared<Button>(Rect{0, 0, 20, 10});
  button->setBackgroundImage(Image::filled(1, 1, kRed));
  button->setBackgroundImage(Image::filled(1, 1, kBlue), ControlState::Selected);
  EXPECT_EQ(Renderer::render(*button, 1)->pixel(10, 5), kRed);
  button->setSelected(true);
  EXPECT_EQ(Renderer::render(*button, 1)->pixel(10, 5), kBlue);
}

// With Highlighted set to red, no isInk pixels remain, which shows the normal black title is
// replaced rather than drawn under the red one.
TEST(RenderButton, TitleTakesTheColourOfItsState) {
  auto button = std::make_shared<Button>(Rect{0, 0, 80, 30});
  button->setTitle("登录");
  button->setTitleColor(Color::black());
  button->setTitleColor(Color::red(), ControlState::Highlighted);
  EXPECT_GT(countPixels(*Renderer::render(*button, 1), 0, 0, 80, 30, true, isInk), 10);
  button->setHighlighted(true);
  auto image = Renderer::render(*button, 1);
  EXPECT_EQ(countPixels(*image, 0, 0, 80, 30, true, isInk), 0);
  EXPECT_GT(countPixels(*image, 0, 0, 80, 30, true, isRed), 10);
}

// The placeholder draws only while the field is empty. Once text is set, secure entry still draws
// ink for it, but none of it in the placeholder's red.
TEST(RenderTextField, EmptyShowsThePlaceholderInItsColour) {
  auto field = std::make_shared<TextField>(Rect{0, 0, 120, 30});
  field->setPlaceholder("请输入密码");
  field->setPlaceholderColor(Color::red());
  auto image = Renderer::render(*field, 1);
  EXPECT_GT(countPixels(*image, 0, 0, 120, 30, true, isRed), 10);
  field->setText("secret");
  field->setSecureTextEntry(true);
  image = Renderer::render(*field, 1);
  EXPECT_EQ(countPixels(*image, 0, 0, 120, 30, true, isRed), 0);
  EXPECT_GT(countPixels(*image, 0, 0, 120, 30, true, isInk), 10);
}

// Off draws no pixel that passes the green test, while on draws more than 100 of them.
TEST(RenderSwitch, OnIsGreenAndOffIsNot) {
  auto control = std::make_shared<Switch>(Rect{0, 0, 51, 31});
  auto green = [](Rgba p) { return p.a > 200 && p.g > 180 && p.r < 120; };
  EXPECT_EQ(countPixels(*Renderer::render(*control, 1), 0, 0, 51, 31, true, green), 0);
  control->setOn(true);
  EXPECT_GT(countPixels(*Renderer::render(*control, 1), 0, 0, 51, 31, true, green), 100);
}

// The bar's frame starts at y 20, but its background image also fills y 0 to 19, so pixel (5, 2)
// has the bar colour. Pixel (5, 60) is inside the bar, and (5, 70) is below it on the white root.
// The title's ink falls in the middle strip from x 130 to 190.
TEST(RenderNavigationBar, BackgroundImageReachesUnderTheStatusBarAndTitleShows) {
  auto root = whiteRoot(320, 80);
  auto bar = std::make_shared<NavigationBar>(Rect{0, 20, 320, 44});
  bar->setBackgroundImage(Image::filled(1, 1, {60, 102, 183, 255}));
  auto item = std::make_shared<NavigationItem>();
  item->setTitle("登录");
  bar->showItem(item, false);
  root->addSubview(bar);
  auto image = Renderer::render(*root, 1);
  EXPECT_EQ(image->pixel(5, 2), (Rgba{60, 102, 183, 255}));
  EXPECT_EQ(image->pixel(5, 60), (Rgba{60, 102, 183, 255}));
  EXPECT_EQ(image->pixel(5, 70), (Rgba{255, 255, 255, 255}));
  EXPECT_GT(countPixels(*image, 130, 20, 60, 44, true, isInk), 10);
}

}  // namespace
}  // namespace kit
