#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "ui/ButtonMenu.h"

namespace shop {
namespace {

TEST(ButtonMenu, PutsTheImageAboveAndTheTitleBelowWiderThanTheButton) {
  // The rects depend on the main screen's width, so these expectations hold only at 320 points.
  ASSERT_EQ(kit::Screen::main().bounds().width(), 320);
  ButtonMenu button(kit::Rect{0, 0, 80, 64});
  const kit::Rect content{0, 0, 80, 64};
  EXPECT_EQ(button.imageRectForContentRect(content), (kit::Rect{0, 0, 80, 45}));
  // The title reaches 20 points past each side (80 + 40 = 120) and sits below the 45-point image.
  EXPECT_EQ(button.titleRectForContentRect(content), (kit::Rect{-20, 47, 120, 13}));
}

}  // namespace
}  // namespace shop
