#include "app/AppProcess.h"

#include <gtest/gtest.h>

#include "platform/core/ManualClock.h"
#include "platform/image/Image.h"
#include "platform/store/AppContainer.h"
#include "tests/support/TempFolder.h"

namespace shop::testing {
namespace {

TEST(AppProcessTest, TakesThePictureLimitsFromTheSettingsAndPutsThemBack) {
  const auto before = kit::Image::decodeLimits();
  TempFolder folder;
  kit::Settings settings;
  settings.pictureMaxSide = 640;
  settings.pictureMaxPixels = 640 * 480;
  {
    AppProcess process({.clock = std::make_shared<kit::ManualClock>(),
                        .settings = settings,
                        .container = std::make_shared<kit::AppContainer>(folder.path())});
    EXPECT_EQ(kit::Image::decodeLimits().maxSide, 640);
    EXPECT_EQ(kit::Image::decodeLimits().maxPixels, 640 * 480);
    const auto wide = kit::Image::filled(641, 1, {0, 0, 0, 255});
    EXPECT_EQ(kit::Image::decode(*wide->encodePng()), nullptr);
  }
  EXPECT_EQ(kit::Image::decodeLimits().maxSide, before.maxSide);
  EXPECT_EQ(kit::Image::decodeLimits().maxPixels, before.maxPixels);
}

}  // namespace
}  // namespace shop::testing
