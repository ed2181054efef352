/*
 * Exercises DrawingSurface, a canvas sized in points whose pixel size is points times its scale.
 * The tests cover fills, strokes, arcs, rounded rects, clipping under a save/restore state stack,
 * source-over and destination-in blending, image drawing, clearing and PNG encoding. Drawing
 * calls, clips included, also append entries to a display list that keeps shapes in the
 * coordinates passed, and tests check that list besides the pixels read back through image(). A
 * rehearsal mode lists images instead of painting them, so the pictures that would show can be
 * decoded together at their drawn size.
 */
#include "platform/image/DrawingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kit {
namespace {

using Surface = DrawingSurface;

constexpr Rgba kClearPixel{0, 0, 0, 0};
constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};

TEST(DrawingSurface, MeasuresInPointsAndDrawsInPixels) {
  // 10.5 x 4 points at scale 2 is 21 x 8 pixels, and the rect at (1, 1) sized 3 x 2 points covers
  // pixels x 2 to 7 and y 2 to 5.
  Surface surface(10.5, 4, 2);
  surface.setFillColor(kRedPixel);
  surface.fillRect({1, 1, 3, 2});
  const auto image = surface.image();
  EXPECT_EQ(image->width(), 21);
  EXPECT_EQ(image->height(), 8);
  EXPECT_EQ(image->scale(), 2.0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 21; ++x) {
      const bool inside = x >= 2 && x < 8 && y >= 2 && y < 6;
      EXPECT_EQ(image->pixel(x, y), inside ? kRedPixel : kClearPixel) << x << "," << y;
    }
  }
}

TEST(DrawingSurface, TranslucentFillsBlendSourceOver) {
  Surface surface(2, 2);
  surface.setFillColor(kBluePixel);
  surface.fillRect({0, 0, 2, 2});
  // Red at alpha 128 over opaque blue gives red 255 x 128 / 255 = 128 and blue 255 x 127 / 255 =
  // 127, with alpha staying full.
  surface.setFillColor({255, 0, 0, 128});
  surface.fillRect({0, 0, 1, 2});
  const auto image = surface.image();
  const Rgba mixed = image->pixel(0, 0);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 127, 1);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_EQ(image->pixel(1, 0), kBluePixel);
}

TEST(DrawingSurface, RoundedCornerIsTransparentOutsideTheRadius) {
  Surface surface(20, 20, 2);
  surface.setFillColor(kGreenPixel);
  // The 8 point radius is 16 pixels at scale 2, so the four corner pixels fall outside their arcs
  // while mid-edge pixels such as (20, 0) stay filled.
  surface.addRoundedRect({0, 0, 20, 20}, 8);
  surface.fillPath();
  const auto image = surface.image();
  EXPECT_EQ(image->pixel(0, 0), kClearPixel);
  EXPECT_EQ(image->pixel(39, 0), kClearPixel);
  EXPECT_EQ(image->pixel(0, 39), kClearPixel);
  EXPECT_EQ(image->pixel(39, 39), kClearPixel);
  EXPECT_EQ(image->pixel(3, 3).a, 0);  // about 14.7 px from the corner's centre (16, 16), radius 16 px
  EXPECT_EQ(image->pixel(8, 8), kGreenPixel);
  EXPECT_EQ(image->pixel(20, 0), kGreenPixel);
  EXPECT_EQ(image->pixel(0, 20), kGreenPixel);
}

TEST(DrawingSurface, HalfPointLineAtDoubleScaleIsOnePixelWide) {
  Surface surface(10, 5, 2);
  surface.setStrokeColor(kRedPixel);
  surface.setLineWidth(0.5);
  // At scale 2, y = 2.25 points is 4.5 pixels and the 0.5 point width is one pixel, so the stroke
  // spans exactly 4.0 to 5.0 and fills row 4 with no fringe.
  surface.moveTo(0, 2.25);
  surface.lineTo(10, 2.25);
  surface.strokePath();
  const auto image = surface.image();
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(image->pixel(x, 3), kClearPixel);
    EXPECT_EQ(image->pixel(x, 4), kRedPixel);
    EXPECT_EQ(image->pixel(x, 5), kClearPixel);
  }
}

TEST(DrawingSurface, StrokesAreAntiAliased) {
  Surface surface(10, 10);
  surface.setStrokeColor(kRedPixel);
  surface.setLineWidth(1);
  // At scale 1 a one-point line centred on y = 5 covers 4.5 to 5.5, half of rows 4 and 5, hence
  // alpha near 128 in both.
  surface.moveTo(0, 5);
  surface.lineTo(10, 5);
  surface.strokePath();
  const auto image = surface.image();
  EXPECT_NEAR(image->pixel(5, 4).a, 128, 1);
  EXPECT_NEAR(image->pixel(5, 5).a, 128, 1);
}

TEST(DrawingSurface, OutlinedCircleLeavesCornersAndInsideTransparent) {
  Surface surface(14, 14, 2);
  surface.setStrokeColor({150, 162, 174, 255});
  surface.setLineWidth(0.5);
  // Centre (7, 7) and radius 6.5 points become (14, 14) and 13 pixels; with a one-pixel line the
  // ring's top spans y 0.5 to 1.5, about half of row 1.
  surface.addArc({7, 7, 6.5, 0, 2 * M_PI, true});
  surface.strokePath();
  const auto image = surface.image();
  EXPECT_EQ(image->pixel(0, 0), kClearPixel);
  EXPECT_EQ(image->pixel(27, 27), kClearPixel);
  EXPECT_EQ(image->pixel(14, 14), kClearPixel);
  EXPECT_GT(image->pixel(14, 1).a, 100);  // the top of the ring, 13 px above the centre
  EXPECT_NEAR(image->pixel(14, 1).r, 150, 1);
}

TEST(DrawingSurface, ArcDirectionPicksTheHalfOnScreen) {
  for (bool clockwise : {true, false}) {
    Surface surface(20, 20);
    surface.setFillColor(kRedPixel);
    // Starting at the centre and closing the path makes a half disc, lying below the centre (y 10
    // to 18) or above it (y 2 to 10) depending on direction.
    surface.moveTo(10, 10);
    surface.addArc({10, 10, 8, 0, M_PI, clockwise});
    surface.closePath();
    surface.fillPath();
    const auto image = surface.image();
    // Clockwise from 3 o'clock to 9 o'clock on a y-down surface passes 6 o'clock.
    EXPECT_EQ(image->pixel(10, 15).a == 255, clockwise);
    EXPECT_EQ(image->pixel(10, 4).a == 255, !clockwise);
  }
}

TEST(DrawingSurface, ClippingLimitsLaterDrawingUntilTheStateIsRestored) {
  Surface surface(4, 4);
  surface.saveState();
  // The clip is set between save and restore, so restoring drops it and the later blue fill
  // reaches column 3.
  surface.addRect({0, 0, 2, 4});
  surface.clipToPath();
  surface.setFillColor(kRedPixel);
  surface.fillRect({0, 0, 4, 4});
  surface.restoreState();
  EXPECT_EQ(surface.image()->pixel(3, 0), kClearPixel);
  EXPECT_EQ(surface.image()->pixel(1, 0), kRedPixel);

  surface.setFillColor(kBluePixel);
  surface.fillRect({0, 0, 4, 4});
  EXPECT_EQ(surface.image()->pixel(3, 0), kBluePixel);
}

TEST(DrawingSurface, RestoreBringsBackColoursWidthAndOrigin) {
  Surface surface(4, 4);
  surface.setFillColor(kRedPixel);
  surface.saveState();
  surface.setFillColor(kBluePixel);
  // The translation made after saving is undone by the restore, so the rect lands at the origin in
  // the colour set before saving.
  surface.translate(2, 2);
  surface.restoreState();
  surface.fillRect({0, 0, 1, 1});
  EXPECT_EQ(surface.image()->pixel(0, 0), kRedPixel);
  surface.restoreState();  // nothing saved: no effect
}

TEST(DrawingSurface, ClearedSurfaceDrawsAsANewOne) {
  Surface surface(4, 4, 2);
  surface.setFillColor(kRedPixel);
  surface.fillRect({0, 0, 4, 4});
  surface.saveState();
  surface.translate(1, 1);
  surface.setBlendMode(Surface::BlendMode::DestinationIn);
  surface.addRect({0, 0, 1, 1});
  surface.clipToPath();
  surface.addRect({0, 0, 2, 2});  // a path left open

  // clear must drop pixels, display list, saved state, translation, blend mode, clip and the open
  // path, so the drawing after it matches a fresh surface and lists only the fill and the stroke.
  surface.clear();
  EXPECT_TRUE(surface.displayList().empty());
  EXPECT_EQ(surface.image()->rgba(), Image(8, 8).rgba());
  surface.setFillColor(kBluePixel);
  surface.fillRect({0, 0, 2, 1});
  surface.addRect({2, 0, 1, 1});
  surface.strokePath();  // black, one point wide
  Surface fresh(4, 4, 2);
  fresh.setFillColor(kBluePixel);
  fresh.fillRect({0, 0, 2, 1});
  fresh.addRect({2, 0, 1, 1});
  fresh.strokePath();
  EXPECT_EQ(surface.image()->rgba(), fresh.image()->rgba());
  EXPECT_EQ(surface.displayList().size(), 2u);
}

TEST(DrawingSurface, PngReadsBackAsItsImage) {
  Surface surface(3, 2, 2);
  surface.setFillColor({10, 200, 30, 255});
  surface.fillRect({0, 0, 3, 2});
  surface.setFillColor({250, 0, 0, 100});
  // The translucent fill runs from x 0.5 to 1.5 points, which at scale 2 covers pixel columns 1
  // and 2 of rows 0 and 1.
  surface.fillRect({0.5, 0, 1, 1});
  FastPngEncoder encoder;
  for (const bool seeThrough : {false, true}) {
    if (seeThrough) {  // the last pixel only
      surface.setBlendMode(Surface::BlendMode::DestinationIn);
      surface.setFillColor({0, 0, 0, 60});
      // Destination-in scales the existing alpha by the source's, 255 x 60 / 255 = 60, at pixel
      // (5, 3), the last of the 6 x 4 pixels, so the second pass encodes a see-through pixel.
      surface.fillRect({2.5, 1.5, 0.5, 0.5});
    }
    const auto png = surface.encodePng(encoder);
    ASSERT_TRUE(png);
    const auto decoded = Image::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba(), surface.image()->rgba()) << seeThrough;
    EXPECT_EQ(decoded->pixel(5, 3).a, seeThrough ? 60 : 255);
  }
}

TEST(DrawingSurface, ImagesOutsideTheClipAreListedButLeaveThePixels) {
  const auto red = Image::filled(2, 2, kRedPixel);
  Surface surface(4, 2);
  surface.setFillColor(kGreenPixel);
  surface.fillRect({0, 0, 4, 2});
  surface.addRect({0, 0, 2, 2});
  surface.clipToPath();
  surface.setBlendMode(Surface::BlendMode::DestinationIn);
  // The clear image lies wholly outside the left-half clip, so the green under it survives; the
  // call is still listed.
  surface.drawImage(*Image::filled(2, 2, kClearPixel), {2, 0, 2, 2});
  surface.setBlendMode(Surface::BlendMode::SourceOver);
  // The red image spans x 1 to 3 but the clip keeps only column 1; the list holds the fill, the
  // clip and both images, four entries.
  surface.drawImage(*red, {1, 0, 2, 2});
  const auto image = surface.image();
  EXPECT_EQ(image->pixel(1, 0), kRedPixel);
  EXPECT_EQ(image->pixel(2, 0), kGreenPixel);
  EXPECT_EQ(image->pixel(3, 1), kGreenPixel);
  EXPECT_EQ(surface.displayList().size(), 4u);
}

// A rehearsal paints no image and decodes, together, just the pictures that would show, at the size they would
// show; the drawing proper then finds them decoded.
TEST(DrawingSurface, RehearsalDecodesThePicturesThatWouldShowAtTheirSize) {
  const auto picture = [] { return Image::decode(*Image::filled(400, 400, kBluePixel)->encodePng(), 2.0); };
  const std::vector<std::shared_ptr<Image>> shown = {picture(), picture(), picture()};
  const auto hidden = picture();
  Surface rehearsal(100, 50, 2.0);
  rehearsal.listImagesInstead();
  // The shown pictures sit at x 0, 30 and 60 points, 25 points or 50 pixels square; the hidden one
  // starts at x 100, the surface's right edge, so none of it would show.
  for (int i = 0; i < 3; ++i) rehearsal.drawImage(*shown[i], {i * 30.0, 0, 25, 25});
  rehearsal.drawImage(*hidden, {100, 0, 25, 25});
  EXPECT_EQ(rehearsal.image()->pixel(10, 10), kClearPixel);
  for (const auto& image : shown) EXPECT_TRUE(image->awaitsDecoding());

  // Only the listed pictures that would show are decoded, at the 50 pixel size they were drawn, so
  // forDrawing(50, 50) then finds pixels of that width.
  rehearsal.decodeListedImages();
  for (const auto& image : shown) {
    EXPECT_FALSE(image->awaitsDecoding());
    EXPECT_EQ(image->forDrawing(50, 50)->width(), 50);
  }
  EXPECT_TRUE(hidden->awaitsDecoding());
}

TEST(DrawingSurface, DestinationInKeepsTheColourInTheImagesShape) {
  auto mask = std::make_shared<Image>(2, 1);
  mask->setPixel(0, 0, {0, 0, 0, 255});
  // This mask pixel has colour but zero alpha; destination-in reads only alpha, keeping green
  // under alpha 255 and clearing it under alpha 0.
  mask->setPixel(1, 0, {9, 9, 9, 0});
  Surface surface(2, 1);
  surface.setFillColor(kGreenPixel);
  surface.fillRect({0, 0, 2, 1});
  surface.setBlendMode(Surface::BlendMode::DestinationIn);
  surface.drawImage(*mask, {0, 0, 2, 1});
  const auto image = surface.image();
  EXPECT_EQ(image->pixel(0, 0), kGreenPixel);
  EXPECT_EQ(image->pixel(1, 0), kClearPixel);
}

TEST(DrawingSurface, DestinationInFillOnlyTouchesItsShape) {
  Surface surface(4, 1);
  surface.setFillColor(kGreenPixel);
  surface.fillRect({0, 0, 4, 1});
  surface.setBlendMode(Surface::BlendMode::DestinationIn);
  surface.setFillColor({0, 0, 0, 0});
  // Destination-in with a clear colour clears only inside the filled rect; columns 2 and 3 keep
  // their green.
  surface.fillRect({0, 0, 2, 1});
  const auto image = surface.image();
  EXPECT_EQ(image->pixel(1, 0), kClearPixel);
  EXPECT_EQ(image->pixel(2, 0), kGreenPixel);
}

TEST(DrawingSurface, AspectFitDrawLetterboxesAWideImage) {
  // A 4 x 2 image fitted into a 10 x 10 box: 10 x 5, centred vertically.
  auto wide = Image::filled(4, 2, kRedPixel);
  wide->setName("wide");
  Surface surface(10, 10, 2);
  // fittedHeight = 10 x 2 / 4 = 5 points, so the image starts at y 2.5, which at scale 2 is pixel
  // rows 5 to 14 with rows 4 and 15 left clear.
  const double fittedHeight = 10.0 * wide->height() / wide->width();
  surface.drawImage(*wide, {0, (10 - fittedHeight) / 2, 10, fittedHeight});
  const auto image = surface.image();
  for (int x : {0, 10, 19}) {
    EXPECT_EQ(image->pixel(x, 4), kClearPixel);
    EXPECT_EQ(image->pixel(x, 5), kRedPixel);
    EXPECT_EQ(image->pixel(x, 14), kRedPixel);
    EXPECT_EQ(image->pixel(x, 15), kClearPixel);
  }
  ASSERT_EQ(surface.displayList().size(), 1u);
  EXPECT_EQ(surface.displayList()[0].operation, Surface::Operation::DrawImage);
  EXPECT_EQ(surface.displayList()[0].imageName, "wide");
  EXPECT_EQ(surface.displayList()[0].shapes, (std::vector<Surface::Shape>{Surface::Rect{0, 2.5, 10, 5}}));
}

TEST(DrawingSurface, DisplayListRecordsEachOperationWithItsGeometryAndColour) {
  Surface surface(50, 21, 2);
  // After the translation the list still records the line as passed, from x 0 to 51, not shifted
  // by 5.
  surface.translate(5, 0);
  surface.setStrokeColor(kRedPixel);
  surface.setLineWidth(1);
  surface.moveTo(0, 10.5);
  surface.lineTo(51, 10.5);
  surface.strokePath();
  surface.setFillColor(kBluePixel);
  surface.addRoundedRect({1, 2, 3, 4}, 1.5);
  surface.fillPath();
  surface.addRect({0, 0, 5, 5});
  surface.clipToPath();

  const auto& list = surface.displayList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].operation, Surface::Operation::Stroke);
  EXPECT_EQ(list[0].shapes, (std::vector<Surface::Shape>{Surface::Line{0, 10.5, 51, 10.5}}));
  EXPECT_EQ(list[0].colour, kRedPixel);
  EXPECT_EQ(list[0].lineWidth, 1.0);
  EXPECT_EQ(list[1].operation, Surface::Operation::Fill);
  EXPECT_EQ(list[1].shapes, (std::vector<Surface::Shape>{Surface::RoundedRect{{1, 2, 3, 4}, 1.5}}));
  EXPECT_EQ(list[1].colour, kBluePixel);
  EXPECT_EQ(list[2].operation, Surface::Operation::Clip);
}

}  // namespace
}  // namespace kit
