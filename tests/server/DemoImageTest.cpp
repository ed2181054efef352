/*
 * Checks the demo shop's picture routes end to end. They parse a width suffix from the query,
 * answer known product, banner and avatar pictures as PNG at their own size or resized, and answer
 * 404 for pictures outside the catalogue. The fixture helper decodes a reply only when it really
 * is a PNG, so each test can start with a single null check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/image/Image.h"
#include "server/demo/ImageRoutes.h"
#include "tests/server/DemoShopFixture.h"

namespace shop::server::demo::testing {
namespace {

class DemoImage : public DemoShopFixture {
 protected:
  // Gives nullptr for a failed transport, a non-200 status or any other content type, so the
  // caller's ASSERT_TRUE covers every way the route can fail before any pixel is read.
  std::shared_ptr<kit::Image> image(const std::string& target) {
    auto result = get(target);
    if (!result || result->status != 200 || result->get_header_value("Content-Type") != "image/png") return nullptr;
    return kit::Image::decode(kit::Bytes(result->body.begin(), result->body.end()));
  }
};

// The cases show the rules: a width above ImageRoutes::kMaxWidth is clamped to it, 0 is raised to
// 1, and a missing "w" step, a form-style query or a seven-digit width gives no width at all.
TEST(DemoImageSize, ReadsTheWidthOfTheResizeSuffix) {
  struct Case {
    std::string query;
    std::optional<int> width;
  };
  for (const auto& c : {Case{"imageView2/2/w/290/q/85", 290}, Case{"imageView2/2/w/750", 750},
                        Case{"imageView2/2/w/99999/q/85", ImageRoutes::kMaxWidth}, Case{"imageView2/2/w/0/q/85", 1},
                        Case{"", std::nullopt}, Case{"w=290", std::nullopt}, Case{"imageView2/2/h/290", std::nullopt},
                        Case{"imageView2/2/w/1234567", std::nullopt}}) {
    EXPECT_EQ(ImageRoutes::requestedWidth(c.query), c.width) << c.query;
  }
}

TEST_F(DemoImage, ProductPictureComesAtTheAskedWidthInItsShape) {
  auto tile = image("/images/products/1.png?imageView2/2/w/290/q/85");

  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->width(), 290);
  // 163 is 290 × 9/16 rounded down (163.1), the 16:9 shape of the 960×540 product picture in the
  // next test, so the resize keeps proportions.
  EXPECT_EQ(tile->height(), 163);
  // The top-left pixel carries the colour "#3c66b7" that the fixture's product() gives every
  // product.
  EXPECT_EQ(tile->pixel(0, 0), (kit::Rgba{0x3c, 0x66, 0xb7, 255}));
}

TEST_F(DemoImage, PicturesWithoutSuffixComeAtTheirOwnSize) {
  struct Case {
    std::string path;
    int width, height;
  };
  for (const auto& c : {Case{"/images/products/4.png", 960, 540}, Case{"/images/banners/2.png", 1280, 760},
                        Case{"/images/avatars/1.png", 256, 256}}) {
    auto picture = image(c.path);
    ASSERT_TRUE(picture) << c.path;
    EXPECT_EQ(picture->width(), c.width) << c.path;
    EXPECT_EQ(picture->height(), c.height) << c.path;
  }
}

// Each path falls outside the catalogue: product 99, banner 3 when two banners exist, banner 0,
// avatar 9 with four accounts, and a non-numeric id.
TEST_F(DemoImage, UnknownPicturesAreNotFound) {
  for (const std::string path : {"/images/products/99.png", "/images/banners/3.png", "/images/banners/0.png",
                                 "/images/avatars/9.png", "/images/products/x.png"}) {
    auto result = get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
  }
}

}  // namespace
}  // namespace shop::server::demo::testing
