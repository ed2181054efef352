/*
 * Checks the three styles of the typed button. Styles 0 and 2 are filled with white titles, and
 * style 1 is white with a green title and a half-point green border. Every such style uses a
 * 16-point system font. Any other style keeps the defaults of a plain platform button of the same
 * type.
 */
#include <gtest/gtest.h>

#include "ui/ICTypeButton.h"

namespace shop {
namespace {

TEST(ICTypeButton, EachStyleHasItsFillTitleFontAndBorder) {
  struct Case {
    int style;
    kit::Color background;
    kit::Color title;
    double borderWidth;
  };
  const kit::Color green = kit::Color::rgb(78, 188, 156);
  // Style 0's fill (79, 188, 157) is one step off in two channels from the green (78, 188, 156)
  // used for style 1's title and border.
  for (const auto& c :
       {Case{0, kit::Color::rgb(79, 188, 157), kit::Color::white(), 0}, Case{1, kit::Color::white(), green, 0.5},
        Case{2, kit::Color::rgb(251, 146, 21), kit::Color::white(), 0}}) {
    auto button = ICTypeButton::buttonWithType(kit::ButtonType::Custom, c.style);
    EXPECT_EQ(button->buttonType(), kit::ButtonType::Custom);
    EXPECT_EQ(button->backgroundColor(), c.background) << c.style;
    EXPECT_EQ(button->titleColor(kit::ControlState::Normal), c.title) << c.style;
    EXPECT_EQ(button->titleLabel()->font(), kit::Font::system(16)) << c.style;
    EXPECT_EQ(button->layer().borderWidth, c.borderWidth) << c.style;
  }
  // The border colour is checked only for style 1, the only style with a border.
  EXPECT_EQ(ICTypeButton::buttonWithType(kit::ButtonType::Custom, 1)->layer().borderColor, green);
}

TEST(ICTypeButton, AnyOtherStyleKeepsThePlatformLooks) {
  // An untouched button of the same type supplies the expected platform defaults.
  const kit::Button plain(kit::ButtonType::System);
  // Both 3 and −1 fall outside the styles 0 to 2.
  for (int style : {3, -1}) {
    auto button = ICTypeButton::buttonWithType(kit::ButtonType::System, style);
    EXPECT_EQ(button->buttonType(), kit::ButtonType::System);
    EXPECT_EQ(button->backgroundColor(), plain.backgroundColor()) << style;
    EXPECT_EQ(button->titleColor(kit::ControlState::Normal), plain.titleColor(kit::ControlState::Normal)) << style;
    EXPECT_EQ(button->titleLabel()->font(), plain.titleLabel()->font()) << style;
    EXPECT_EQ(button->layer().borderWidth, 0) << style;
  }
}

}  // namespace
}  // namespace shop
