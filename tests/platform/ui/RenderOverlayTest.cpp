/*
 * Checks how the shared progress HUD and Alert overlays look when a white 320x480 window is
 * rendered at scale 1, using pixel samples and countPixels. A blocking HUD, an alert and an action
 * sheet dim the window to a grey near 153, while a non-blocking HUD leaves its corners white. Text
 * is found by counting bright or ink pixels inside a box around where it should be, and its
 * absence by counting outside that box.
 */
#include <gtest/gtest.h>

#include "ManualLoop.h"
#include "RenderPixels.h"
#include "platform/ui/Renderer.h"

namespace kit {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

class RenderOverlay : public ManualLoop {
 protected:
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
};

TEST_F(RenderOverlay, BlockingHudDimsTheWindowUnderADarkBoxWithItsText) {
  ProgressHud::shared().show("正在加载", true);
  auto image = Renderer::renderWindow(*window, 1);
  const Rgba corner = image->pixel(5, 5);
  EXPECT_EQ(corner.a, 255);
  EXPECT_NEAR(corner.r, 153, 2);
  EXPECT_EQ(corner.r, corner.b);
  // 45 points left of the centre lies inside the dark box but to the side of its text.
  const Rgba box = image->pixel(160 - 45, 240);
  EXPECT_LT(box.r, 40);
  auto bright = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  EXPECT_GT(countPixels(*image, 110, 240, 100, 30, true, bright), 10);
  // Counting outside the middle area finds no bright pixel at all, so everything beyond the box is
  // dimmed.
  EXPECT_EQ(countPixels(*image, 60, 180, 200, 120, false, bright), 0);
}

TEST_F(RenderOverlay, NonBlockingHudLeavesTheWindowBright) {
  ProgressHud::shared().showSuccess("登录成功");
  auto image = Renderer::renderWindow(*window, 1);
  EXPECT_EQ(image->pixel(5, 5), kWhite);
  EXPECT_LT(image->pixel(160, 240).r, 255);
}

TEST_F(RenderOverlay, DismissedHudDrawsNothing) {
  ProgressHud::shared().show("正在加载", true);
  ProgressHud::shared().dismiss();
  EXPECT_EQ(Renderer::renderWindow(*window, 1)->pixel(160, 240), kWhite);
}

TEST_F(RenderOverlay, AlertShowsALightBoxInTheMiddleOverADimmedWindow) {
  Alert::alert("提示", "确定要退出登录吗？", "取消", {"确定"})->show();
  auto image = Renderer::renderWindow(*window, 1);
  EXPECT_NEAR(image->pixel(5, 5).r, 153, 2);
  EXPECT_GT(image->pixel(160 - 120, 240).r, 240);
  // 140 points left of the centre, at x 20, lies past the light box, so the pixel there shows the
  // dimmed window.
  EXPECT_NEAR(image->pixel(160 - 140, 240).r, 153, 2);
  EXPECT_GT(countPixels(*image, 25, 150, 270, 180, true, isInk), 40);
}

TEST_F(RenderOverlay, ActionSheetSitsAlongTheBottom) {
  Alert::actionSheet("选择照片", "取消", "相机拍照获取", {"相册获取"})->show();
  auto image = Renderer::renderWindow(*window, 1);
  EXPECT_GT(image->pixel(20, 470).r, 240);
  EXPECT_NEAR(image->pixel(20, 100).r, 153, 2);
  auto red = [](Rgba p) { return p.r > 200 && p.g < 120 && p.b < 120; };
  // Strongly red pixels must show up in the bottom 180 rows, where the sheet sits.
  EXPECT_GT(countPixels(*image, 0, 300, 320, 180, true, red), 10);
}

}  // namespace
}  // namespace kit
