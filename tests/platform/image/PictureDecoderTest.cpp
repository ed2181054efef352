#include "platform/image/PictureDecoder.h"

#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/DrawingSurface.h"

namespace kit {
namespace {

constexpr Rgba kBrick{200, 100, 50, 255};
constexpr Rgba kOpaqueRed{255, 0, 0, 255};
constexpr Rgba kClearGreen{0, 255, 0, 0};

Bytes encoded(const Image& image, const std::string& format) {
  return format == "png" ? *image.encodePng() : *image.encodeJpeg(0.95);
}

bool near(Rgba a, Rgba b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3 && a.a == b.a;
}

// 5 x 3: opaque red where x + y is even, transparent green elsewhere.
Image checker() {
  Image image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, (x + y) % 2 == 0 ? kOpaqueRed : kClearGreen);
  }
  return image;
}

// The checker as an interlaced PNG, whose rows come in seven passes.
Bytes interlacedChecker() {
  const Image image = checker();
  Bytes file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &file,
      [](png_structp writer, png_bytep data, png_size_t size) {
        auto* out = static_cast<Bytes*>(png_get_io_ptr(writer));
        out->insert(out->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, 5, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (int y = 0; y < 3; ++y) rows.push_back(const_cast<png_bytep>(image.rgba().data() + y * 20));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

// An 800 x 600 picture asked for at various sizes: the fewest pixels each format reaches that are still at least
// as many as asked, never more than the picture's own, with its size in points kept by the scale.
TEST(PictureDecoder, DecodesNoLargerThanAskedAsTheFormatAllows) {
  struct Case {
    const char* format;
    int askedWidth, askedHeight, width, height;
  };
  for (const auto& [format, askedWidth, askedHeight, width, height] : {
           Case{"png", 200, 150, 200, 150},    // a quarter each way
           Case{"png", 201, 150, 267, 200},    // a third: a quarter is too few
           Case{"png", 100, 300, 400, 300},    // the height decides
           Case{"png", 800, 600, 800, 600},    // whole
           Case{"png", 5000, 5000, 800, 600},  // never more than whole
           Case{"jpeg", 200, 150, 200, 150},   // 2/8
           Case{"jpeg", 201, 150, 300, 225},   // 3/8
           Case{"jpeg", 90, 10, 100, 75},      // 1/8, the least
           Case{"jpeg", 750, 10, 800, 600},    // 7/8 is too few
       }) {
    SCOPED_TRACE(std::string(format) + " asked " + std::to_string(askedWidth) + " x " + std::to_string(askedHeight));
    const Bytes file = encoded(*Image::filled(800, 600, kBrick), format);
    const auto header = PictureDecoder::readHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 800);
    const auto image = PictureDecoder::decode(file, *header, askedWidth, askedHeight, 2.0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), width);
    EXPECT_EQ(image->height(), height);
    EXPECT_DOUBLE_EQ(image->pointWidth(), 400);
    EXPECT_TRUE(near(image->pixel(width / 2, height / 2), kBrick));
    EXPECT_TRUE(near(image->pixel(width - 1, height - 1), kBrick));
  }
}

TEST(PictureDecoder, PicturesAPixelWideOrHighDecodeWholeAndReduced) {
  for (const auto& [width, height, askedWidth, askedHeight, outWidth, outHeight] :
       {std::array{1, 1, 1, 1, 1, 1}, std::array{1, 40, 1, 40, 1, 40}, std::array{40, 1, 40, 1, 40, 1},
        std::array{1, 40, 1, 10, 1, 10}, std::array{40, 1, 1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " asked " + std::to_string(askedWidth) +
                 " x " + std::to_string(askedHeight));
    const Bytes file = encoded(*Image::filled(width, height, kBrick), "png");
    const auto header = PictureDecoder::readHeader(file);
    ASSERT_TRUE(header);
    const auto image = PictureDecoder::decode(file, *header, askedWidth, askedHeight, 1.0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), outWidth);
    EXPECT_EQ(image->height(), outHeight);
  }
}

// Cells of 2 x 2: half red, half transparent gives red at half alpha (transparent green lends no colour); the
// last column and row of cells hold what is left of the picture.
TEST(PictureDecoder, PngCellsAverageByAlphaUpToThePicturesEdge) {
  for (const auto& [name, file] :
       {std::pair{"straight", *checker().encodePng()}, {"interlaced", interlacedChecker()}}) {
    SCOPED_TRACE(name);
    const auto header = PictureDecoder::readHeader(file);
    ASSERT_TRUE(header);
    const auto image = PictureDecoder::decode(file, *header, 3, 2, 1.0);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    const Rgba half{255, 0, 0, 128};
    EXPECT_EQ(image->pixel(0, 0), half);        // four pixels, two red
    EXPECT_EQ(image->pixel(2, 0), half);        // the last column: two pixels, one red
    EXPECT_EQ(image->pixel(0, 1), half);        // the last row: two pixels, one red
    EXPECT_EQ(image->pixel(2, 1), kOpaqueRed);  // the corner: one red pixel
  }
}

TEST(PictureDecoder, BodyCutShortDecodesToNothingAtAnySize) {
  Image picture(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x)
      picture.setPixel(x, y, {static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x), 9, 255});
  }
  for (const char* format : {"png", "jpeg"}) {
    Bytes file = encoded(picture, format);
    file.resize(file.size() * 3 / 4);
    const auto header = PictureDecoder::readHeader(file);
    ASSERT_TRUE(header) << format;
    EXPECT_EQ(PictureDecoder::decode(file, *header, 32, 32, 1.0), nullptr) << format;
    EXPECT_EQ(PictureDecoder::decode(file, *header, 256, 256, 1.0), nullptr) << format;
  }
}

// Drawn on a screen at scale 2 into 100 x 75 points, an 800 x 600 picture is decoded at 200 x 150 pixels, while
// the image still reports its own size; read whole, it gives every pixel.
TEST(PictureDecoder, PictureIsDecodedAtTheSizeItIsDrawn) {
  for (const char* format : {"png", "jpeg"}) {
    SCOPED_TRACE(format);
    const auto image = Image::decode(encoded(*Image::filled(800, 600, kBrick), format), 2.0);
    ASSERT_TRUE(image);
    auto& budget = DecodedPictureBudget::shared();
    const auto before = budget.bytes();
    DrawingSurface surface(100, 75, 2.0);
    surface.drawImage(*image, {0, 0, 100, 75});
    EXPECT_EQ(budget.bytes() - before, 200u * 150 * 4);
    EXPECT_EQ(image->width(), 800);
    EXPECT_DOUBLE_EQ(image->pointWidth(), 400);
    EXPECT_TRUE(near(surface.image()->pixel(100, 75), kBrick));

    EXPECT_EQ(image->rgba().size(), 800u * 600 * 4);
    EXPECT_EQ(budget.bytes(), before);  // read whole: drawn from those pixels from now on
    EXPECT_EQ(image->forDrawing(200, 150).get(), image.get());
  }
}

}  // namespace
}  // namespace kit
