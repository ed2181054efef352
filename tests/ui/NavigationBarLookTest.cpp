/*
 * Checks the two looks applied to a screen's navigation bar. The opaque theme makes the bar
 * non-translucent, with a solid background image in the theme blue and no shadow image. The
 * transparent look makes it translucent, with clear background and shadow images.
 */
#include "ui/NavigationBarLook.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/UiTest.h"

namespace shop {
namespace {

using NavigationBarLookTest = UiTest;

TEST_F(NavigationBarLookTest, TransparentAndThemeLooksOfTheStacksBar) {
  auto screen = std::make_shared<kit::ViewController>();
  auto navigation = kit::NavigationController::withRoot(screen);
  auto& bar = navigation->navigationBar();

  NavigationBarLook::makeOpaqueTheme(*screen);
  EXPECT_FALSE(bar.isTranslucent());
  ASSERT_NE(bar.backgroundImage(), nullptr);
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::rgb(60, 102, 183));
  EXPECT_EQ(bar.shadowImage(), nullptr);

  NavigationBarLook::makeTransparent(*screen);
  EXPECT_TRUE(bar.isTranslucent());
  ASSERT_NE(bar.shadowImage(), nullptr);
  // The transparent look replaces the theme image with a clear one rather than removing it.
  EXPECT_EQ(bar.backgroundImage()->pixel(0, 0), kit::Color::clear());
  EXPECT_EQ(bar.shadowImage()->pixel(0, 0), kit::Color::clear());
}

// Has no assertions: it only shows that both calls return when the screen has no bar to change.
TEST_F(NavigationBarLookTest, ScreenOutsideAStackChangesNothing) {
  kit::ViewController screen;
  NavigationBarLook::makeTransparent(screen);
  NavigationBarLook::makeOpaqueTheme(screen);
}

}  // namespace
}  // namespace shop
