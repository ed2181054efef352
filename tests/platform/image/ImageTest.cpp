/*
 * Tests Image across several areas: PNG and JPEG round trips, and lazy decoding that leaves a
 * transparent picture when the body fails. It also covers size limits checked from the header,
 * filled, cropped and scaled copies, and loading named assets with the @2x file preferred. The
 * helpers build a gradient with known pixels and rewrite a small file's header to claim any size,
 * recomputing the PNG chunk checksum so only the size changes. The ImageAssets fixture points the
 * asset root at a temp folder and captures log lines, putting both back afterwards.
 */
#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kHalfBlue{0, 0, 255, 128};

// A 4 x 3 image whose pixel (x, y) has red x * 60, green y * 100, blue 7 and alpha 255 - x * 50.
Image gradient() {
  // Alpha falls 255, 205, 155, 105 across x, so round trips must keep a different alpha per
  // column.
  Image image(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      image.setPixel(x, y,
                     {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7,
                      static_cast<std::uint8_t>(255 - x * 50)});
    }
  }
  return image;
}

// PNG's chunk checksum (CRC-32 over the chunk's type and data).
std::uint32_t pngCrc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
    // folded in only for those bits, one bit per step.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  // Writes the low size bytes of value at offset at, most significant first; at + size must stay
  // within bytes.
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// A small file whose header claims width x height pixels: a tiny picture's header rewritten.
Bytes claimingSize(const std::string& format, std::uint32_t width, std::uint32_t height) {
  const auto small = Image::filled(8, 8, kRed);
  if (format == "png") {
    Bytes png = *small->encodePng();
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height; the chunk's CRC follows its 13 bytes.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // Width and height fill offsets 16 to 23; the CRC covers the type and 13 data bytes from
    // offset 12, 17 bytes, and sits at 29 = 12 + 17, keeping the chunk well formed.
    putBigEndian(png, 29, pngCrc(png.data() + 12, 17), 4);
    return png;
  }
  Bytes jpeg = *small->encodeJpeg(0.9);
  // Stops at the first frame marker found; i + 8 < size keeps both fields in range, with height at
  // i + 5 and width at i + 7.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // baseline frame: length (2), precision (1), height, width
      putBigEndian(jpeg, i + 5, height, 2);
      putBigEndian(jpeg, i + 7, width, 2);
      break;
    }
  }
  return jpeg;
}

class ImageAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Image::assetRoot();
    // Asset root and log sink are global settings, so each test swaps them in and TearDown puts
    // back the previous ones.
    Image::setAssetRoot(root);
    previousSink = Log::setSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    Log::setSink(previousSink);
    Image::setAssetRoot(previousRoot);
  }
  void writeAsset(const std::string& file, const Image& image) {
    const auto png = image.encodePng();
    std::ofstream(root / file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
  }

  // A folder of this run's own: two runs on one machine at once must not share it.
  shop::testing::TempFolder assets{"kit-image-assets"};
  std::filesystem::path root = assets.path(), previousRoot;
  Log::Sink previousSink;
  std::vector<std::string> logged;
};

TEST(Image, PngRoundTripKeepsEveryPixelAndItsAlpha) {
  Image opaque = gradient();
  for (int x = 0; x < 4; ++x) opaque.setPixel(x, 2, {static_cast<std::uint8_t>(x * 60), 200, 7, 255});
  Image lastPixelSeeThrough = opaque;
  // Differs from opaque in one alpha value at the very last pixel, which must still survive the
  // round trip.
  lastPixelSeeThrough.setPixel(3, 2, {1, 2, 3, 254});
  for (const auto compression : {Image::PngCompression::Small, Image::PngCompression::Fast}) {
    for (const Image& original : {gradient(), opaque, lastPixelSeeThrough}) {
      const auto png = original.encodePng(compression);
      ASSERT_TRUE(png);
      const auto decoded = Image::decode(*png, 2.0);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->rgba(), original.rgba()) << static_cast<int>(compression);
      EXPECT_EQ(decoded->width(), 4);
      EXPECT_EQ(decoded->scale(), 2.0);
      EXPECT_EQ(decoded->pointWidth(), 2.0);
    }
  }
}

TEST(Image, JpegRoundTripIsCloseAndOpaqueOverBlack) {
  auto original = Image::filled(16, 16, {200, 120, 40, 255});
  original->setPixel(0, 0, {200, 120, 40, 0});
  const auto jpeg = original->encodeJpeg(1.0);
  ASSERT_TRUE(jpeg);
  const auto decoded = Image::decode(*jpeg);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 16);
  const Rgba centre = decoded->pixel(8, 8);
  EXPECT_NEAR(centre.r, 200, 3);
  EXPECT_NEAR(centre.g, 120, 3);
  EXPECT_NEAR(centre.b, 40, 3);
  EXPECT_EQ(centre.a, 255);
  // JPEG has no alpha, so the transparent corner comes back opaque, and its red stays low as if
  // drawn over black.
  EXPECT_EQ(decoded->pixel(0, 0).a, 255);
  EXPECT_LT(decoded->pixel(0, 0).r, 100);
}

// Pixels are decoded when first asked for: a file whose header reads but whose body is cut short gives a picture
// of the header's size that shows transparent, with a log line, once a copy of it is drawn or read.
TEST(Image, BodyThatFailsToDecodeShowsTransparent) {
  Image noisy(16, 16);
  for (int i = 0; i < 16 * 16; ++i)
    noisy.setPixel(i % 16, i / 16, {std::uint8_t(i * 37), std::uint8_t(i * 11), 90, 255});
  for (const auto& file : {*noisy.encodePng(), *noisy.encodeJpeg(1.0)}) {
    // Drops the last third of each file; the header survives, so decode still returns a picture of
    // 16 x 16 pixels and 1024 bytes.
    const auto picture = Image::decode(Bytes(file.begin(), file.end() - static_cast<std::ptrdiff_t>(file.size() / 3)));
    ASSERT_TRUE(picture) << file.size();
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->byteSize(), 16u * 16 * 4);
    std::vector<std::string> lines;
    auto old = Log::setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    // Copying is the first read of the pixels and meets the failed decode; the later rgba() read
    // must not log again, hence one line in all.
    const Image copy = *picture;
    EXPECT_EQ(copy.pixel(0, 0), Rgba{});
    EXPECT_EQ(picture->rgba(), Bytes(16u * 16 * 4, 0));
    Log::setSink(old);
    EXPECT_EQ(lines.size(), 1u);
  }
}

TEST(Image, LowerJpegQualityGivesFewerBytes) {
  Image noisy(64, 64);
  for (int i = 0; i < 64 * 64; ++i)
    noisy.setPixel(i % 64, i / 64, {std::uint8_t(i * 37), std::uint8_t(i * 11), 90, 255});
  EXPECT_LT(noisy.encodeJpeg(0.1)->size(), noisy.encodeJpeg(1.0)->size());
}

TEST(Image, UndecodableBytesGiveNone) {
  const auto png = *gradient().encodePng();
  const auto jpeg = *gradient().encodeJpeg(0.8);
  // Empty bytes, plain text, a PNG cut at 20 bytes before its height field, and a 3-byte JPEG all
  // end before a size can be read.
  const std::vector<Bytes> cases = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      Bytes(png.begin(), png.begin() + 20),
      Bytes(jpeg.begin(), jpeg.begin() + 3),
  };
  for (const auto& bytes : cases) EXPECT_EQ(Image::decode(bytes), nullptr) << bytes.size() << " bytes";
}

TEST(Image, EmptyImageEncodesToNothing) {
  EXPECT_FALSE(Image().encodePng());
  EXPECT_FALSE(Image().encodeJpeg(1.0));
  // Five bytes cannot hold 3 x 3 x 4 = 36, so the image counts as empty.
  EXPECT_TRUE(Image(3, 3, Bytes(5)).empty());
}

TEST(Image, FilledImageHoldsTheColourEverywhereAlphaIncluded) {
  const auto clear = Image::filled(1, 1, {0, 0, 0, 0});
  EXPECT_EQ(clear->pixel(0, 0), (Rgba{0, 0, 0, 0}));
  const auto blue = Image::filled(3, 2, kHalfBlue);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(blue->pixel(x, y), kHalfBlue);
  }
}

TEST(Image, CropIsClippedToTheImage) {
  const Image image = gradient();
  const auto inside = image.cropped(1, 1, 2, 2);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->width(), 2);
  EXPECT_EQ(inside->pixel(0, 0), image.pixel(1, 1));
  EXPECT_EQ(inside->pixel(1, 1), image.pixel(2, 2));

  // Columns 2 to 11 are cut to 2 to 3 and rows -5 to 1 to 0 to 1, leaving 2 x 2 starting at (2,
  // 0).
  const auto overhanging = image.cropped(2, -5, 10, 7);
  ASSERT_TRUE(overhanging);
  EXPECT_EQ(overhanging->width(), 2);
  EXPECT_EQ(overhanging->height(), 2);
  EXPECT_EQ(overhanging->pixel(0, 0), image.pixel(2, 0));

  // A crop starting at x 4, the image's width, or one with zero width has no pixels and gives
  // nullptr.
  EXPECT_EQ(image.cropped(4, 0, 2, 2), nullptr);
  EXPECT_EQ(image.cropped(0, 0, 0, 2), nullptr);
}

TEST(Image, ScaleResamplesToTheNewSize) {
  auto image = Image::filled(10, 10, kRed);
  for (int y = 0; y < 10; ++y) {
    for (int x = 5; x < 10; ++x) image->setPixel(x, y, kHalfBlue);
  }
  // 10 x 10 down to 4 x 2 keeps the red left and half-blue right halves apart; the third argument
  // sets the new scale.
  const auto half = image->scaled(4, 2, 2.0);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 4);
  EXPECT_EQ(half->height(), 2);
  EXPECT_EQ(half->scale(), 2.0);
  EXPECT_EQ(half->pixel(0, 0), kRed);
  const Rgba right = half->pixel(3, 1);
  EXPECT_NEAR(right.b, 255, 2);
  EXPECT_NEAR(right.a, 128, 2);

  const auto doubled = image->scaled(20, 20);
  EXPECT_EQ(doubled->pixel(0, 19), kRed);
  EXPECT_EQ(image->scaled(0, 5), nullptr);
}

TEST_F(ImageAssets, MissingAssetIsEmptyKeepsItsNameAndIsLogged) {
  // The temp folder starts empty, so the asset is missing, yet named returns a non-null empty
  // image and logs one line naming it.
  const auto image = Image::named("login_header");
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->empty());
  EXPECT_EQ(image->name(), "login_header");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("login_header"), std::string::npos);
}

TEST_F(ImageAssets, NamedAssetPrefersTheDoubleScaleFile) {
  writeAsset("icon.png", *Image::filled(7, 7, kRed));
  writeAsset("icon@2x.png", *Image::filled(14, 14, kHalfBlue));
  const auto image = Image::named("icon");
  EXPECT_EQ(image->name(), "icon");
  EXPECT_EQ(image->width(), 14);
  EXPECT_EQ(image->scale(), 2.0);
  // 14 pixels at scale 2 are 7 points, the size of the single-scale file.
  EXPECT_EQ(image->pointWidth(), 7.0);
  EXPECT_EQ(image->pixel(3, 3), kHalfBlue);
  EXPECT_TRUE(logged.empty());
}

TEST_F(ImageAssets, NamedAssetFallsBackToTheSingleScaleFile) {
  writeAsset("plain.png", *Image::filled(7, 5, kRed));
  const auto image = Image::named("plain");
  EXPECT_EQ(image->width(), 7);
  EXPECT_EQ(image->scale(), 1.0);
}

TEST_F(ImageAssets, EachNamedImageIsItsOwnCopy) {
  writeAsset("shared.png", *Image::filled(2, 2, kRed));
  Image::named("shared")->setPixel(0, 0, kHalfBlue);
  EXPECT_EQ(Image::named("shared")->pixel(0, 0), kRed);
}

TEST(Image, DecodeRefusesPicturesBeyondTheLimitsFromTheHeaderAlone) {
  struct Case {
    const char* format;
    std::uint32_t width, height;
  };
  for (const Case& bomb : {Case{"png", 20000, 20000}, Case{"png", 60000, 1}, Case{"png", 1, 60000},
                           Case{"jpeg", 20000, 20000}, Case{"jpeg", 65000, 2}}) {
    const Bytes file = claimingSize(bomb.format, bomb.width, bomb.height);
    // Each file stays under 2 KB, so the refusal must come from the claimed size, not from reading
    // a large body.
    EXPECT_LT(file.size(), 2048u);
    EXPECT_EQ(Image::decode(file), nullptr) << bomb.format << " " << bomb.width << " x " << bomb.height;
  }
  // The rewrite itself leaves a file whole: the same size claimed again decodes.
  EXPECT_TRUE(Image::decode(claimingSize("png", 8, 8)));
}

TEST(Image, DecodeLimitsAreASetting) {
  const auto previous = Image::decodeLimits();
  EXPECT_GE(previous.maxSide, 2048);
  const auto picture = Image::filled(60, 40, kRed)->encodePng();
  // The picture is 60 x 40 = 2400 pixels; it is refused with a 50 side and with 2000 pixels, and
  // accepted when both limits equal its size, so the limits are inclusive.
  Image::setDecodeLimits({.maxSide = 50, .maxPixels = 10000});
  EXPECT_EQ(Image::decode(*picture), nullptr);  // wider than a side may be
  Image::setDecodeLimits({.maxSide = 100, .maxPixels = 2000});
  EXPECT_EQ(Image::decode(*picture), nullptr);  // more pixels than allowed
  Image::setDecodeLimits({.maxSide = 60, .maxPixels = 2400});
  EXPECT_TRUE(Image::decode(*picture));
  // Limits are a global setting, so putting them back keeps later tests on the defaults.
  Image::setDecodeLimits(previous);
}

}  // namespace
}  // namespace kit
